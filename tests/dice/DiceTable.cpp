// The dice tests' table: its board, walls and authored dice.
#include "dice/DiceTable.h"

#include "platform/BoxCollider.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"

namespace dice_test {

namespace {

// Builds a walled board as scene 0, puts dice on it and steps the host in fixed frames. Load comes
// first, as it registers and loads the scene that the dice are then added to. The run methods all
// advance the same runner, and UpFace and UpAlignment read a die's result from its rotation alone.
constexpr float WallThickness = 0.2f;
constexpr float WallHeight = 3.0f;

}  // namespace

int UpFace(const SceneObject& die) {
    int up = 1;
    for (int face = 2; face <= 6; ++face) {
        // Turns each face's normal into world space and keeps the one pointing highest. The
        // comparison is strict, so on a tie the lower face number stays.
        if (die.GetRotation().Rotate(DieFaceNormals[face - 1]).y >
            die.GetRotation().Rotate(DieFaceNormals[up - 1]).y) {
            up = face;
        }
    }
    return up;
}

float UpAlignment(const SceneObject& die) {
    // For normals of length 1 this is 1 when the die lies flat and less the more it is tilted.
    return die.GetRotation().Rotate(DieFaceNormals[UpFace(die) - 1]).y;
}

void DiceTable::Load(const std::function<void(SceneHost&)>& extra) {
    // The scene keeps its own copy of extra, so it does not depend on the caller's function
    // staying alive.
    runner.RegisterScene(0, [extra](SceneHost& host) {
        float width = BoardMaxX - BoardMinX;
        float depth = BoardMaxZ - BoardMinZ;
        float midX = (BoardMinX + BoardMaxX) / 2;
        float midZ = (BoardMinZ + BoardMaxZ) / 2;
        // Boxes are placed by their centre, so half of BoardTop puts the underside at 0 and the
        // surface at BoardTop.
        AddBox(host, "Board", "Ground", BoardLayer, {midX, BoardTop / 2, midZ},
               {width, BoardTop, depth});
        float wallY = BoardTop + WallHeight / 2;
        // The far and near walls are longer by a wall thickness at each end, 0.4 in all, which
        // closes the corners. Each wall is moved out by half its thickness, so its inner face
        // meets the board's edge.
        Vec3 alongX{width + 2 * WallThickness, WallHeight, WallThickness};
        Vec3 alongZ{WallThickness, WallHeight, depth};
        AddBox(host, "WallFar", "Wall", BoardLayer, {midX, wallY, BoardMaxZ + WallThickness / 2},
               alongX);
        AddBox(host, "WallNear", "Wall", BoardLayer, {midX, wallY, BoardMinZ - WallThickness / 2},
               alongX);
        AddBox(host, "WallRight", "Wall", BoardLayer, {BoardMaxX + WallThickness / 2, wallY, midZ},
               alongZ);
        AddBox(host, "WallLeft", "Wall", BoardLayer, {BoardMinX - WallThickness / 2, wallY, midZ},
               alongZ);
        // Calling an empty std::function would throw.
        if (extra) {
            extra(host);
        }
    });
    runner.LoadScene(0);
}

SceneObject& DiceTable::AddBox(SceneHost& host, const std::string& name, const std::string& tag,
                               int layer, Vec3 center, Vec3 size) {
    SceneObject& box = host.CreateObject(name);
    box.SetTag(tag);
    box.SetLayer(layer);
    box.SetPosition(center);
    box.AddComponent<BoxCollider>(size);
    return box;
}

Dice& DiceTable::AddDie(Vec3 position, Quat rotation, int skin) {
    Template die = MakeDieTemplate(DieSkins[static_cast<std::size_t>(skin)]);
    return *runner.Instantiate(die, position, rotation).GetComponent<Dice>();
}

void DiceTable::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        runner.RunFrame(Frame);
    }
}

void DiceTable::RunSeconds(float seconds) {
    for (float t = 0; t < seconds; t += Frame) {
        runner.RunFrame(Frame);
    }
}

float DiceTable::RunUntil(const std::function<bool()>& done, float maxSeconds) {
    float t = 0;
    // The condition is tested before each frame, so one that already holds returns 0 without
    // running any. A result of maxSeconds or more means that time ran out.
    while (t < maxSeconds && !done()) {
        runner.RunFrame(Frame);
        t += Frame;
    }
    return t;
}

}  // namespace dice_test
