// The table's boxes. The walls take no part in taps: a tap aimed at a die or an icon goes
// through them.
#include "authoring/GameTable.h"

#include <array>
#include <string>

#include "authoring/CarpetMaterials.h"
#include "authoring/SurfaceMaterials.h"
#include "authoring/WorldLayout.h"
#include "match/TableTap.h"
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
    return PatternedMaterial("wood", {156, 100, 58, 255}, 0.3f, SurfacePattern::Wood,
                             {98, 58, 30, 255}, 1, 3.0f);
}

// The floor under the table is darker, so that the board stands out from it.
Material FloorWood() {
    // Wide boards: the floor is seen from afar.
    return PatternedMaterial("floor", {74, 50, 36, 255}, 0.15f, SurfacePattern::Wood,
                             {58, 39, 28, 255}, 2, 8.0f);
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
    board.GetObject().AddComponent<TableTap>();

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
