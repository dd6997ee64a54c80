// MenuRotCam: the menu camera's quarter turns between the room's four stations, and the spot that
// marks the station it faces.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Vec3.h"

class MenuManager;

class MenuRotCam : public Behaviour {
public:
    // A turn lasts this many seconds of game time.
    static constexpr float Speed = 1.0f;

    void OnBegin() override;
    void OnFrame() override;

    // Bound to the two arrow controls; a press during a turn is dropped.
    void RightArrow();
    void LeftArrow();

    MenuManager* mm = nullptr;
    // The spots of the stations faced at a yaw of 0, 90, 180 and 270 degrees.
    SceneObject* spotTen = nullptr;
    SceneObject* spotPlayers = nullptr;
    SceneObject* spotRules = nullptr;
    SceneObject* spotDices = nullptr;

private:
    void StartTurn(Vec3 rotation);
    Sequence Turn(Vec3 rotation);
    // Activates that spot and deactivates the three others.
    void ShowSpot(SceneObject* spot);

    const Vec3 _rotRight{0.0f, 90.0f, 0.0f};
    const Vec3 _rotLeft{0.0f, -90.0f, 0.0f};
    bool _isRunning = false;
};
