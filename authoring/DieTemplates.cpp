// The authored die: body, collider, look, throw settings and the six face sensors.
#include "authoring/DieTemplates.h"

#include <cstdint>
#include <string>

#include "dice/Dice.h"
#include "dice/DiceSide.h"
#include "platform/BoxCollider.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/RigidBody.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"

namespace {

// A sensor is a thin slab just outside its face, narrower than the face, so that a die lying flat
// puts only its bottom sensor on the ground and a die leaning on an edge puts none.
constexpr float SensorThickness = 0.04f;
constexpr float SensorWidth = 0.7f * DieEdge;

// A felt-covered board: the die grips, bounces a little, and tumbles freely. Five dice this large
// crowd the tray: a grip and a bounce as soft as felt's let a die that lands leaning on another
// slide down flat instead of resting cocked and being thrown again. Spin is capped at 14 rad/s,
// at which the edges of this die move as fast as those of a die of 0.72 at 20 rad/s (the host's
// default of 7 lets a die fall with the face it started with still up).
constexpr float DieMass = 1.0f;
constexpr float DieFriction = 0.45f;
constexpr float DieRestitution = 0.15f;
constexpr float DieAngularDamping = 0.05f;
constexpr float DieMaxAngularVelocity = 14.0f;

// A number that depends on every character of the name (FNV-1a).
int NameSeed(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    return static_cast<int>(hash & 0xFFFFu);
}

DiceSide& AddSensor(SceneObject& die, int face) {
    Vec3 normal = DieFaceNormals[static_cast<std::size_t>(face - 1)];
    SceneObject& sensor = die.GetHost().CreateObject("Side" + std::to_string(face), &die);
    sensor.SetTag(die.GetTag());
    sensor.SetLayer(die.GetLayer());
    sensor.SetLocalPosition(normal * (DieEdge / 2 + SensorThickness / 2));
    auto across = [](float axis) { return axis != 0.0f ? SensorThickness : SensorWidth; };
    BoxCollider& slab = sensor.AddComponent<BoxCollider>(
        Vec3{across(normal.x), across(normal.y), across(normal.z)}, Vec3{}, true);
    slab.tappable = false;
    // Lying on the ground, this face shows the opposite one.
    return sensor.AddComponent<DiceSide>(7 - face);
}

void BuildDie(SceneObject& die, const DieSkin& skin) {
    die.SetTag("Dice");
    die.SetLayer(DieLayer);

    RigidBody& body = die.AddComponent<RigidBody>();
    body.mass = DieMass;
    body.friction = DieFriction;
    body.restitution = DieRestitution;
    body.angularDamping = DieAngularDamping;
    body.maxAngularVelocity = DieMaxAngularVelocity;
    die.AddComponent<BoxCollider>(Vec3{DieEdge, DieEdge, DieEdge});

    die.AddComponent<MeshRenderer>("die", DieMaterial(skin));

    Dice& dice = die.AddComponent<Dice>();
    dice.forceMode = ForceMode::Force;
    dice.forceAmount = 10.0f;
    for (int face = 1; face <= 6; ++face) {
        dice.diceSides.push_back(&AddSensor(die, face));
    }
}

}  // namespace

Material DieMaterial(const DieSkin& skin) {
    Material material;
    material.name = std::string(skin.name);
    material.color = skin.color;
    material.gloss = skin.gloss;
    material.pattern = skin.pattern;
    material.patternColor = skin.patternColor;
    material.pipColor = skin.pipColor;
    // Every skin has its own veins or grain, even two that share their colours.
    material.patternSeed = NameSeed(skin.name);
    return material;
}

Template MakeDieTemplate(const DieSkin& skin) {
    return Template(std::string(skin.name), [skin](SceneObject& die) { BuildDie(die, skin); });
}

std::vector<Template> DieTemplates() {
    std::vector<Template> templates;
    templates.reserve(DieSkins.size());
    for (const DieSkin& skin : DieSkins) {
        templates.push_back(MakeDieTemplate(skin));
    }
    return templates;
}
