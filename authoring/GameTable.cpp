// The table's boxes. The walls take no part in taps: a tap aimed at a die or an icon goes
// through them.
#include "authoring/GameTable.h"

#include <array>
#include <string>

#include "authoring/CarpetMaterials.h"
#include "authoring/WorldLayout.h"
#include "platform/BoxCollider.h"
#include "platform/MeshRenderer.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"

namespace {

constexpr float WallThickness = 0.2f;
constexpr float RimHeight = 0.3f;
// The carpet lies a hair above the board so that the two never fight in the depth buffer.
constexpr float CarpetLift = 0.002f;
constexpr float FloorSize = 40.0f;

constexpr float BoardWidth = BoardRight - BoardLeft;
constexpr float BoardDepth = BoardBack - BoardFront;
constexpr float BoardCenterZ = (BoardFront + BoardBack) / 2;

// Varnished oak for the board and its rim, with the grain along the table.
Material Wood() {
    Material wood;
    wood.name = "wood";
    wood.color = {156, 100, 58, 255};
    wood.gloss = 0.3f;
    wood.pattern = SurfacePattern::Wood;
    wood.patternColor = {98, 58, 30, 255};
    wood.patternSeed = 1;
    return wood;
}

// The floor under the table is darker, so that the board stands out from it.
Material FloorWood() {
    Material wood;
    wood.name = "floor";
    wood.color = {74, 50, 36, 255};
    wood.gloss = 0.15f;
    wood.pattern = SurfacePattern::Wood;
    wood.patternColor = {58, 39, 28, 255};
    wood.patternSeed = 2;
    // Wide boards: the floor is seen from afar.
    wood.patternTile = 8.0f;
    return wood;
}

struct WallPlace {
    const char* name;
    Vec3 center;
    Vec3 size;
};

void AddWall(SceneHost& host, const WallPlace& place) {
    BoxCollider& wall = AddStaticBox(host, place.name, "Wall", place.center, place.size);
    wall.tappable = false;
    // The rim is drawn in the wall's scaled frame: full length and thickness, low height.
    constexpr float rimShare = RimHeight / WallHeight;
    AddMesh(host, "Rim", "box", Wood(), {0.0f, (rimShare - 1.0f) / 2, 0.0f}, {1.0f, rimShare, 1.0f},
            &wall.GetObject());
}

}  // namespace

TableObjects AddTable(SceneHost& host) {
    AddMesh(host, "Floor", "plane", FloorWood(), {0.0f, FloorHeight, 0.0f},
            {FloorSize, 1.0f, FloorSize})
        .castsShadow = false;

    BoxCollider& board = AddStaticBox(host, "Board", "Ground", {0.0f, BoardTop / 2, BoardCenterZ},
                                      {BoardWidth, BoardTop, BoardDepth});
    board.GetObject().AddComponent<MeshRenderer>("box", Wood());

    constexpr float wallY = BoardTop + WallHeight / 2;
    constexpr float outerWidth = BoardWidth + 2 * WallThickness;
    constexpr std::array<WallPlace, 4> walls{{
        {"WallFront",
         {0.0f, wallY, BoardFront - WallThickness / 2},
         {outerWidth, WallHeight, WallThickness}},
        {"WallBack",
         {0.0f, wallY, BoardBack + WallThickness / 2},
         {outerWidth, WallHeight, WallThickness}},
        {"WallLeft",
         {BoardLeft - WallThickness / 2, wallY, BoardCenterZ},
         {WallThickness, WallHeight, BoardDepth}},
        {"WallRight",
         {BoardRight + WallThickness / 2, wallY, BoardCenterZ},
         {WallThickness, WallHeight, BoardDepth}},
    }};
    for (const WallPlace& wall : walls) {
        AddWall(host, wall);
    }

    MeshRenderer& carpet =
        AddMesh(host, "Carpet", "plane", CarpetMaterials().back(),
                {0.0f, BoardTop + CarpetLift, BoardCenterZ}, {BoardWidth, 1.0f, BoardDepth});
    carpet.castsShadow = false;
    return {board.GetObject(), carpet.GetObject()};
}
