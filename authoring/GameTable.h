// GameTable: the match's table: the board the dice land on (tag "Ground"), the felt carpet over
// it, the walls that keep every throw on the board, and the floor the stands stand on. The front
// of the table faces the camera, at -z; the category wall stands behind it.
#pragma once

class SceneHost;
class SceneObject;

inline constexpr float BoardTop = 0.54f;
// Six and a half dice wide and four deep: every start spot and free spot of the dice lies on it
// with half a die to spare.
inline constexpr float BoardLeft = -3.6f;
inline constexpr float BoardRight = 3.6f;
inline constexpr float BoardFront = -3.6f;
inline constexpr float BoardBack = 0.6f;
// The walls rise this far above the board. They are colliders only, taller than any throw reaches
// and crossed by the dice going to the stands over them; a low rim shows where they stand.
inline constexpr float WallHeight = 4.0f;
inline constexpr float FloorHeight = -0.7f;

struct TableObjects {
    SceneObject& board;
    SceneObject& carpet;
};

TableObjects AddTable(SceneHost& host);
