// ParticlePass: the live particles of a frame as camera-facing sprites over the world's meshes,
// each its particle's colour times its sprite, blended from the farthest to the nearest.
#pragma once

#include <vector>

#include "host/animation/ParticleSystem.h"
#include "host/render/FrameStats.h"
#include "host/view/CameraRay.h"

class FlatDrawer;

class ParticlePass {
public:
    explicit ParticlePass(FlatDrawer& flats) : _flats(flats) {}

    // Draws into the world's depth as the meshes left it.
    void Draw(const std::vector<LiveParticle>& particles, const CameraRay& view,
              Vec3 cameraPosition, FrameStats& stats);

private:
    FlatDrawer& _flats;
};
