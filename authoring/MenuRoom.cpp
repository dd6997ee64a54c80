// The room is a box of walls around the camera, with one table per station against its wall. A
// spot is a point light over the table and a soft glow on its felt, so the station in front of
// the camera stands out while the others sink into the room's dimmer light.
#include "authoring/MenuRoom.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "authoring/CarpetMaterials.h"
#include "authoring/SurfaceMaterials.h"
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
// The pedestal is narrower than a table: a trophy is lost on a wide top.
constexpr Vec2 PedestalTop{1.1f, 0.8f};
constexpr Vec2 PedestalGlowSize{1.0f, 0.8f};
constexpr float SpotRange = 5.5f;
constexpr Vec3 KeyLightPlace{3.0f, 12.0f, -4.0f};

constexpr std::array<const char*, StationCount> StationNames{"StationTen", "StationPlayers",
                                                             "StationRules", "StationDices"};
constexpr std::array<const char*, StationCount> SpotNames{"SpotTen", "SpotPlayers", "SpotRules",
                                                          "SpotDices"};

// A pale warm plaster: the boards and the wood read against it, and the titles' dark ink on it.
Material Plaster() {
    return PlainMaterial("plaster", {226, 214, 192, 255}, 0.05f);
}

// Oiled oak of the same stock as the match's board, matte as furniture that hands wear.
Material TableWood() {
    return PatternedMaterial("table oak", {150, 96, 56, 255}, 0.2f, SurfacePattern::Wood,
                             {94, 56, 30, 255}, 3, 3.0f);
}

Material PanelWood() {
    return PatternedMaterial("panel", {82, 51, 32, 255}, 0.2f, SurfacePattern::Wood,
                             {66, 40, 25, 255}, 8, 1.5f);
}

// Three boards of slightly different stock and grain, laid in turn, so that the floor reads as
// planks; the dark gaps between them are the camera's background showing through.
Material FloorPlank(int board) {
    constexpr std::array<Color, 3> stock{{{88, 58, 40, 255}, {80, 52, 36, 255}, {94, 62, 42, 255}}};
    return PatternedMaterial("plank", stock[static_cast<std::size_t>(board % 3)], 0.15f,
                             SurfacePattern::Wood, {60, 40, 28, 255}, 5 + board % 3, 6.0f);
}

// A moulding is too thin to throw a shadow worth its cost, and its wide soft one looks wrong.
void AddTrim(SceneHost& host, const char* name, const Material& material, Vec3 place, Vec3 size) {
    AddMesh(host, name, "box", material, place, size).castsShadow = false;
}

void AddFloor(SceneHost& host) {
    constexpr float plankWidth = 0.6f;
    constexpr float gap = 0.012f;
    constexpr int planks = static_cast<int>(RoomSpan / plankWidth);
    for (int i = 0; i < planks; ++i) {
        float z = -StationWall + (static_cast<float>(i) + 0.5f) * plankWidth;
        AddMesh(host, "Floor", "plane", FloorPlank(i), {0.0f, 0.0f, z},
                {RoomSpan, 1.0f, plankWidth - gap})
            .castsShadow = false;
    }
}

// One of the room's walls, with its mouldings on the room's side: a wood panelling to the height
// of a chair's back under a rail, a skirting board, a picture rail and a cornice under the ceiling.
// inward is the unit direction from the wall into the room, along x or z.
void AddWall(SceneHost& host, const char* name, Vec3 inward) {
    constexpr float outer = RoomSpan + 2 * WallThickness;
    const bool alongX = inward.z != 0.0f;
    auto sized = [alongX](float length, float height, float depth) {
        return alongX ? Vec3{length, height, depth} : Vec3{depth, height, length};
    };
    // A point on the wall's inner face, depth in front of it.
    auto at = [inward](float height, float depth) {
        return Vec3{0.0f, height, 0.0f} + (depth - StationWall) * inward;
    };
    AddMesh(host, name, "box", Plaster(), at(RoomHeight / 2, -WallThickness / 2),
            sized(outer, RoomHeight, WallThickness));

    const Material trim = RoomTrimWood();
    constexpr float panelling = 1.05f;
    constexpr float panelDepth = 0.03f;
    // The panels sit back, a shade darker than the stiles that part them.
    AddTrim(host, "Panelling", PanelWood(), at(panelling / 2, panelDepth / 2),
            sized(RoomSpan, panelling, panelDepth));
    constexpr int panels = 6;
    constexpr float panelWidth = RoomSpan / panels;
    const Vec3 across = alongX ? Vec3{1.0f, 0.0f, 0.0f} : Vec3{0.0f, 0.0f, 1.0f};
    for (int i = 1; i < panels; ++i) {
        float offset = static_cast<float>(i) * panelWidth - StationWall;
        AddTrim(host, "Stile", trim, at(panelling / 2, panelDepth) + offset * across,
                sized(0.08f, panelling, 0.03f));
    }
    AddTrim(host, "DadoRail", trim, at(panelling, 0.04f), sized(RoomSpan, 0.06f, 0.08f));
    AddTrim(host, "Skirting", PlainMaterial("skirting", {62, 40, 28, 255}, 0.2f), at(0.07f, 0.05f),
            sized(RoomSpan, 0.14f, 0.1f));
    AddTrim(host, "PictureRail", trim, at(3.2f, 0.03f), sized(RoomSpan, 0.05f, 0.06f));
    AddTrim(host, "Cornice", PlainMaterial("cornice", {236, 228, 212, 255}, 0.05f),
            at(RoomHeight - 0.08f, 0.06f), sized(RoomSpan, 0.16f, 0.12f));
}

void AddShell(SceneHost& host) {
    AddFloor(host);
    SceneObject& ceiling =
        AddMesh(host, "Ceiling", "plane", PlainMaterial("ceiling", {150, 140, 126, 255}, 0.1f),
                {0.0f, RoomHeight, 0.0f}, {RoomSpan, 1.0f, RoomSpan})
            .GetObject();
    // The ceiling's plane faces down into the room.
    ceiling.SetEulerAngles({180.0f, 0.0f, 0.0f});
    ceiling.GetComponent<MeshRenderer>()->castsShadow = false;

    AddWall(host, "WallNorth", {0.0f, 0.0f, -1.0f});
    AddWall(host, "WallSouth", {0.0f, 0.0f, 1.0f});
    AddWall(host, "WallEast", {-1.0f, 0.0f, 0.0f});
    AddWall(host, "WallWest", {1.0f, 0.0f, 0.0f});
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

// A table on four legs under an apron, its top at the station's height.
void AddTable(SceneHost& host, SceneObject& frame) {
    SceneObject& table = AddWorldObject(host, "Table", {0.0f, 0.0f, StationTableZ}, &frame);
    const Material wood = TableWood();
    constexpr float top = 0.06f;
    constexpr float apron = 0.12f;
    constexpr float leg = 0.09f;
    constexpr float inset = 0.1f;
    constexpr Vec3 size = StationTableSize;
    AddMesh(host, "TableTop", "box", wood, {0.0f, size.y - top / 2, 0.0f}, {size.x, top, size.z},
            &table);
    constexpr float apronY = size.y - top - apron / 2;
    constexpr float apronX = size.x / 2 - inset;
    constexpr float apronZ = size.z / 2 - inset;
    // The top's shadow covers the apron's.
    for (float side : {-1.0f, 1.0f}) {
        AddMesh(host, "TableApron", "box", wood, {0.0f, apronY, side * apronZ},
                {2 * apronX, apron, 0.03f}, &table)
            .castsShadow = false;
        AddMesh(host, "TableApron", "box", wood, {side * apronX, apronY, 0.0f},
                {0.03f, apron, 2 * apronZ}, &table)
            .castsShadow = false;
    }
    constexpr float legHeight = size.y - top;
    for (float x : {-apronX, apronX}) {
        for (float z : {-apronZ, apronZ}) {
            AddMesh(host, "TableLeg", "box", wood, {x, legHeight / 2, z}, {leg, legHeight, leg},
                    &table);
        }
    }
}

// The high score's pedestal: a column of the tables' oak on a dark base, under an overhanging top.
void AddPedestal(SceneHost& host, SceneObject& frame) {
    SceneObject& pedestal = AddWorldObject(host, "Table", {0.0f, 0.0f, StationTableZ}, &frame);
    const Material wood = TableWood();
    constexpr float top = 0.06f;
    constexpr float base = 0.1f;
    constexpr Vec2 column{PedestalTop.x - 0.12f, PedestalTop.y - 0.12f};
    AddMesh(host, "PedestalBase", "box", RoomTrimWood(), {0.0f, base / 2, 0.0f},
            {PedestalTop.x, base, PedestalTop.y}, &pedestal);
    AddMesh(host, "PedestalColumn", "box", wood, {0.0f, StationTableTop / 2, 0.0f},
            {column.x, StationTableTop, column.y}, &pedestal);
    AddMesh(host, "PedestalTop", "box", wood, {0.0f, StationTableTop - top / 2, 0.0f},
            {PedestalTop.x, top, PedestalTop.y}, &pedestal);
}

MenuStation AddStation(SceneHost& host, std::size_t index) {
    SceneObject& frame = AddWorldObject(host, StationNames[index], {});
    frame.SetEulerAngles({0.0f, StationYaws[index], 0.0f});

    const bool pedestal = static_cast<StationId>(index) == StationId::Ten;
    if (pedestal) {
        AddPedestal(host, frame);
    } else {
        AddTable(host, frame);
    }
    SceneObject* carpet = nullptr;
    // The high score's table is a bare pedestal; the others wear the chosen felt.
    if (!pedestal) {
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
                      pedestal ? PedestalGlowSize : GlowSize, Sprite{"spot-glow"}, &spot);
    glow.tint = {255, 232, 180, 150};
    // Flat on the felt, facing up.
    glow.GetObject().SetLocalRotation(Quat::FromEuler({90.0f, 0.0f, 0.0f}));
    return {&frame, carpet, &spot};
}

}  // namespace

// A darker stain for what runs round the room, so that the tables stand out from it; its grain is
// fine and soft, for it covers the walls' lower part.
Material RoomTrimWood() {
    return PatternedMaterial("trim", {100, 62, 38, 255}, 0.25f, SurfacePattern::Wood,
                             {80, 49, 30, 255}, 4, 1.5f);
}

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
