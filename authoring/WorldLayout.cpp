// The world builders: each object gets its place, then its size by scale, then its components.
#include "authoring/WorldLayout.h"

#include <utility>

#include "platform/BoxCollider.h"
#include "platform/Image.h"
#include "platform/MeshRenderer.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"

SceneObject& AddWorldObject(SceneHost& host, std::string name, Vec3 localPosition,
                            SceneObject* parent) {
    SceneObject& object = host.CreateObject(std::move(name), parent);
    // Set once the parent is known, since the place is local: with a parent it counts from that
    // parent, not from the world's origin.
    object.SetLocalPosition(localPosition);
    return object;
}

// Returns the object it was given, so that the call can wrap a builder's result in one expression.
SceneObject& StartHidden(SceneObject& object) {
    object.SetActive(false);
    return object;
}

// No RigidBody is added, which leaves the box static.
BoxCollider& AddStaticBox(SceneHost& host, std::string name, std::string tag, Vec3 center,
                          Vec3 size, SceneObject* parent) {
    SceneObject& object = AddWorldObject(host, std::move(name), center, parent);
    object.SetTag(std::move(tag));
    object.SetLayer(SceneryLayer);
    // The collider gets no size of its own here, so this scale alone gives the box its extent: a
    // size of {4, 1, 2} becomes the scale {4, 1, 2}.
    object.SetLocalScale(size);
    return object.AddComponent<BoxCollider>();
}

MeshRenderer& AddMesh(SceneHost& host, std::string name, std::string mesh, Material material,
                      Vec3 localPosition, Vec3 size, SceneObject* parent) {
    SceneObject& object = AddWorldObject(host, std::move(name), localPosition, parent);
    object.SetLocalScale(size);
    return object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

// Works on an object that already exists, leaving its place and rotation alone but overwriting its
// scale, so a size set earlier is lost. A font size of 12 comes out 1.2 world units tall.
TextLabel& DressAsWorldLabel(SceneObject& object, std::string text, float fontSize, Color color) {
    object.SetLocalScale({WorldLabelScale, WorldLabelScale, WorldLabelScale});
    return object.AddComponent<TextLabel>(std::move(text), fontSize, color);
}

TextLabel& AddWorldLabel(SceneHost& host, std::string name, Vec3 localPosition, std::string text,
                         float fontSize, Color color, SceneObject* parent) {
    SceneObject& object = AddWorldObject(host, std::move(name), localPosition, parent);
    return DressAsWorldLabel(object, std::move(text), fontSize, color);
}

Image& AddWorldImage(SceneHost& host, std::string name, Vec3 localPosition, Vec2 size,
                     Sprite sprite, SceneObject* parent) {
    SceneObject& object = AddWorldObject(host, std::move(name), localPosition, parent);
    // The image is flat, so only x and y size it and z keeps a neutral 1: a size of {0.3, 0.3}
    // gives the scale {0.3, 0.3, 1}.
    object.SetLocalScale({size.x, size.y, 1.0f});
    return object.AddComponent<Image>(std::move(sprite));
}
