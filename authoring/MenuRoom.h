// MenuRoom: the menu's room: floor, walls and ceiling around a camera that turns in place, and
// the four stations it faces, each with its table, its felt and its spot. Every station is built
// in its own frame, turned to the station's yaw, in which the camera looks along +z: what a
// station holds is laid out once, the same way for all four.
#pragma once

#include <array>
#include <cstddef>

#include "platform/Material.h"
#include "platform/Vec3.h"

class SceneHost;
class SceneObject;

// The stations in the order a right turn visits them from the camera's start.
enum class StationId { Ten, Players, Rules, Dices };
inline constexpr int StationCount = 4;
// The camera's yaw, in degrees, that faces each station.
inline constexpr std::array<float, StationCount> StationYaws{0.0f, 90.0f, 180.0f, 270.0f};

inline constexpr float MenuEyeHeight = 1.6f;
inline constexpr float MenuCameraFieldOfView = 60.0f;
// Distances along a station's +z, from the camera.
inline constexpr float StationWall = 6.0f;
inline constexpr float StationTableZ = 4.3f;
inline constexpr float StationTableTop = 0.75f;
inline constexpr Vec3 StationTableSize{2.0f, StationTableTop, 1.1f};

struct MenuStation {
    // Turned to the station's yaw; the station's objects are its children.
    SceneObject* frame = nullptr;
    // The felt on the station's table; the high score's pedestal has none.
    SceneObject* carpet = nullptr;
    // Lit only while the camera faces the station.
    SceneObject* spot = nullptr;
};

struct MenuRoomObjects {
    SceneObject* camera = nullptr;
    std::array<MenuStation, StationCount> stations;

    MenuStation& At(StationId id) { return stations[static_cast<std::size_t>(id)]; }
};

MenuRoomObjects AddMenuRoom(SceneHost& host);

// The dark stained wood of the room's mouldings, for what the stations frame with it.
Material RoomTrimWood();
