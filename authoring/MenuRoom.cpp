// The room is a box of walls around the camera, with one table per station against its wall. A
// spot is a point light over the table and a soft glow on its felt, so the station in front of
// the camera stands out while the others sink into the room's dimmer light.
#include "authoring/MenuRoom.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "authoring/CarpetMaterials.h"
#include "authoring/WorldLayout.h"
#include "platform/Camera.h"
#include "platform/Image.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"

namespace {

constexpr float RoomHeight = 4.6f;
constexpr float WallThickness = 0.2f;
constexpr float RoomSpan = 2 * StationWall;
// The felt lies a hair above the table so that the two never fight in the depth buffer.
constexpr float FeltLift = 0.004f;
constexpr float GlowLift = 0.008f;
constexpr Vec3 SpotPlace{0.0f, 2.9f, StationTableZ};
constexpr Vec2 GlowSize{1.8f, 1.1f};
constexpr float SpotRange = 5.5f;
constexpr Vec3 KeyLightPlace{3.0f, 12.0f, -4.0f};

constexpr std::array<const char*, StationCount> StationNames{"StationTen", "StationPlayers",
                                                             "StationRules", "StationDices"};
constexpr std::array<const char*, StationCount> SpotNames{"SpotTen", "SpotPlayers", "SpotRules",
                                                          "SpotDices"};

Material Plain(std::string name, Color color, float gloss = 0.1f) {
    Material material;
    material.name = std::move(name);
    material.color = color;
    material.gloss = gloss;
    return material;
}

Material Plaster() {
    return Plain("plaster", {196, 178, 150, 255});
}

Material Wood() {
    return Plain("wood", {110, 70, 42, 255}, 0.3f);
}

void AddShell(SceneHost& host) {
    AddMesh(host, "Floor", "plane", Plain("parquet", {92, 60, 38, 255}, 0.25f), {},
            {RoomSpan, 1.0f, RoomSpan})
        .castsShadow = false;
    SceneObject& ceiling = AddMesh(host, "Ceiling", "plane", Plain("ceiling", {70, 64, 60, 255}),
                                   {0.0f, RoomHeight, 0.0f}, {RoomSpan, 1.0f, RoomSpan})
                               .GetObject();
    // The ceiling's plane faces down into the room.
    ceiling.SetEulerAngles({180.0f, 0.0f, 0.0f});
    ceiling.GetComponent<MeshRenderer>()->castsShadow = false;

    constexpr float outer = RoomSpan + 2 * WallThickness;
    constexpr float centre = StationWall + WallThickness / 2;
    constexpr float y = RoomHeight / 2;
    AddMesh(host, "WallNorth", "box", Plaster(), {0.0f, y, centre},
            {outer, RoomHeight, WallThickness});
    AddMesh(host, "WallSouth", "box", Plaster(), {0.0f, y, -centre},
            {outer, RoomHeight, WallThickness});
    AddMesh(host, "WallEast", "box", Plaster(), {centre, y, 0.0f},
            {WallThickness, RoomHeight, outer});
    AddMesh(host, "WallWest", "box", Plaster(), {-centre, y, 0.0f},
            {WallThickness, RoomHeight, outer});
    // A skirting board and a picture rail run round the room, so its corners read as corners.
    for (float height : {0.08f, 3.2f}) {
        const char* name = height < 1.0f ? "Skirting" : "Rail";
        AddMesh(host, name, "box", Wood(), {0.0f, height, centre - WallThickness},
                {outer, 0.16f, 0.06f});
        AddMesh(host, name, "box", Wood(), {0.0f, height, -centre + WallThickness},
                {outer, 0.16f, 0.06f});
        AddMesh(host, name, "box", Wood(), {centre - WallThickness, height, 0.0f},
                {0.06f, 0.16f, outer});
        AddMesh(host, name, "box", Wood(), {-centre + WallThickness, height, 0.0f},
                {0.06f, 0.16f, outer});
    }
}

void AddKeyLight(SceneHost& host) {
    Light& key = AddWorldObject(host, "KeyLight", KeyLightPlace).AddComponent<Light>();
    key.color = {255, 240, 220, 255};
    key.intensity = 0.7f;
    key.range = 40.0f;
}

SceneObject& AddCamera(SceneHost& host) {
    SceneObject& camera = AddWorldObject(host, "MainCamera", {0.0f, MenuEyeHeight, 0.0f});
    // Level, facing the high score: the turns change the yaw only.
    Camera& lens = camera.AddComponent<Camera>();
    lens.fieldOfView = MenuCameraFieldOfView;
    lens.farPlane = 40.0f;
    lens.background = {30, 26, 24, 255};
    return camera;
}

MenuStation AddStation(SceneHost& host, std::size_t index) {
    SceneObject& frame = AddWorldObject(host, StationNames[index], {});
    frame.SetEulerAngles({0.0f, StationYaws[index], 0.0f});

    AddMesh(host, "Table", "box", Wood(), {0.0f, StationTableTop / 2, StationTableZ},
            StationTableSize, &frame);
    SceneObject* carpet = nullptr;
    // The high score's table is a bare pedestal; the others wear the chosen felt.
    if (static_cast<StationId>(index) != StationId::Ten) {
        MeshRenderer& felt =
            AddMesh(host, "Carpet", "plane", CarpetMaterials().back(),
                    {0.0f, StationTableTop + FeltLift, StationTableZ},
                    {StationTableSize.x - 0.12f, 1.0f, StationTableSize.z - 0.12f}, &frame);
        felt.castsShadow = false;
        carpet = &felt.GetObject();
    }

    SceneObject& spot = AddWorldObject(host, SpotNames[index], SpotPlace, &frame);
    Light& light = spot.AddComponent<Light>();
    light.color = {255, 226, 170, 255};
    light.intensity = 1.6f;
    light.range = SpotRange;
    Image& glow =
        AddWorldImage(host, "SpotGlow", {0.0f, StationTableTop + GlowLift - SpotPlace.y, 0.0f},
                      GlowSize, Sprite{"spot-glow"}, &spot);
    glow.tint = {255, 232, 180, 150};
    // Flat on the felt, facing up.
    glow.GetObject().SetLocalRotation(Quat::FromEuler({90.0f, 0.0f, 0.0f}));
    return {&frame, carpet, &spot};
}

}  // namespace

MenuRoomObjects AddMenuRoom(SceneHost& host) {
    MenuRoomObjects room;
    room.camera = &AddCamera(host);
    AddKeyLight(host);
    AddShell(host);
    for (std::size_t i = 0; i < room.stations.size(); ++i) {
        room.stations[i] = AddStation(host, i);
    }
    return room;
}
