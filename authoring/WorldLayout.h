// WorldLayout: builders for objects of the 3D world. Meshes and images are unit-sized and take
// their size from their object's scale; a world label's font size counts tenths of a world unit
// (its object carries WorldLabelScale), so that a player's label of size 3.5 is 0.35 units tall.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Material.h"
#include "platform/ScreenRect.h"
#include "platform/Sprite.h"
#include "platform/Vec3.h"

class BoxCollider;
class Image;
class MeshRenderer;
class SceneHost;
class SceneObject;
class TextLabel;

inline constexpr float WorldLabelScale = 0.1f;
// The layer of every collider but the dice's. The dice's free-spot test looks at layers 0 and 3
// (the dice), so nothing else that collides may lie there.
inline constexpr int SceneryLayer = 8;

SceneObject& AddWorldObject(SceneHost& host, std::string name, Vec3 localPosition,
                            SceneObject* parent = nullptr);
// Hides an object that the match shows when it needs it.
SceneObject& StartHidden(SceneObject& object);

// A static box on the scenery layer; its object is scaled to the box and its collider fills it.
BoxCollider& AddStaticBox(SceneHost& host, std::string name, std::string tag, Vec3 center,
                          Vec3 size, SceneObject* parent = nullptr);
MeshRenderer& AddMesh(SceneHost& host, std::string name, std::string mesh, Material material,
                      Vec3 localPosition, Vec3 size, SceneObject* parent = nullptr);

// Makes an object a world label: scaled for WorldLabelScale, facing -z (towards the camera).
TextLabel& DressAsWorldLabel(SceneObject& object, std::string text, float fontSize, Color color);
TextLabel& AddWorldLabel(SceneHost& host, std::string name, Vec3 localPosition, std::string text,
                         float fontSize, Color color, SceneObject* parent = nullptr);
// A sprite on a quad of that size in its object's x-y plane.
Image& AddWorldImage(SceneHost& host, std::string name, Vec3 localPosition, Vec2 size,
                     Sprite sprite, SceneObject* parent = nullptr);
