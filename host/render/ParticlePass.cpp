// Particles test depth but never write it, so that a burst glows through itself in any order
// and never cuts holes in what is drawn after it.
#include "host/render/ParticlePass.h"
#include "host/render/ColorVector.h"

#include <algorithm>

#include <glm/vec4.hpp>

#include "host/render/FlatDrawer.h"

namespace {

glm::vec3 ToVec3(Vec3 v) {
    return {v.x, v.y, v.z};
}

}  // namespace

void ParticlePass::Draw(const std::vector<LiveParticle>& particles, const CameraRay& view,
                        Vec3 cameraPosition, FrameStats& stats) {
    if (particles.empty()) {
        return;
    }
    std::vector<const LiveParticle*> order;
    order.reserve(particles.size());
    for (const LiveParticle& particle : particles) {
        order.push_back(&particle);
    }
    std::stable_sort(order.begin(), order.end(), [&](const LiveParticle* a, const LiveParticle* b) {
        return Vec3::Distance(a->position, cameraPosition) >
               Vec3::Distance(b->position, cameraPosition);
    });

    // The rows of the view's rotation are the camera's right, up and back in the world.
    const glm::mat4& v = view.GetView();
    const glm::vec3 right(v[0][0], v[1][0], v[2][0]);
    const glm::vec3 up(v[0][1], v[1][1], v[2][1]);
    const glm::vec3 back(v[0][2], v[1][2], v[2][2]);

    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    _flats.Begin(view.GetProjection() * v);
    for (const LiveParticle* particle : order) {
        glm::mat4 model(glm::vec4(right * particle->size, 0.0f),
                        glm::vec4(up * particle->size, 0.0f), glm::vec4(back, 0.0f),
                        glm::vec4(ToVec3(particle->position), 1.0f));
        _flats.Image(model, particle->sprite.name, ToVec4(particle->color), 0.0f, stats);
    }
    glDepthMask(GL_TRUE);
}
