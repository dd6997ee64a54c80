// ScoreBox: one cell of a score sheet, a copy of the authored box placed in the sheet's panel;
// both sheets build their grids from it.
#pragma once

#include <string_view>

class SceneHost;
class SceneObject;
class Template;
struct Sprite;

// Copies the box at (x, y) of the container, sized w by h, with that text; its icon image (the
// second image of its hierarchy) shows the icon, or is disabled without one. The text is fitted
// to the cell's width.
SceneObject& PlaceScoreBox(SceneHost& host, const Template& box, SceneObject* container, float x,
                           float y, float w, float h, std::string_view text, const Sprite* icon);
