// The templates' pieces, placed in their root's frame.
#include "authoring/MatchTemplates.h"

#include "authoring/DieTemplates.h"
#include "authoring/MatchCamera.h"
#include "authoring/ScreenLayout.h"
#include "authoring/SurfaceMaterials.h"
#include "authoring/WorldLayout.h"
#include "dice/Stand.h"
#include "match/GameManager.h"
#include "match/PlayerLabelStyle.h"
#include "platform/AnimationPlayer.h"
#include "platform/BoxCollider.h"
#include "platform/Image.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEmitter.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "sheet/ScoreSheet.h"

namespace {

// The controller places every stand at this height (the stand table).
constexpr float StandOrigin = -0.45f;
// A die travelling onto a stand comes down until its centre is here.
constexpr float KeptDieCentre = 0.2f;
constexpr float StandTop = KeptDieCentre - DieEdge / 2 - StandOrigin;
constexpr float StandHeight = 0.54f;
constexpr float StandWidth = 1.25f;
constexpr Vec3 StandLightPlace{0.0f, 1.4f, -0.4f};

constexpr Vec2 SheetIconSize{72.0f, 72.0f};
constexpr float SheetIconInset = 48.0f;
// Figures about 17 pixels tall in a 540 × 960 portrait.
constexpr float SheetFontSize = 56.0f;
constexpr Color SheetInk{30, 40, 60, 255};

// Over the middle of the board and well in front of the dice resting at the back, turned to face
// the camera.
constexpr Vec3 CelebrationPlace{0.0f, 3.9f, -4.0f};
constexpr float CelebrationFontSize = 10.0f;
constexpr Vec2 CelebrationBacking{8.5f, 2.6f};
// The thrower's name sits this far above the burst's centre, in world units, and this tall.
constexpr float ThrowerRise = 0.95f;
constexpr float ThrowerFontSize = 0.55f;
constexpr Color Gold{255, 206, 64, 255};

void BuildStand(SceneObject& root) {
    SceneHost& host = root.GetHost();
    root.SetLayer(SceneryLayer);
    constexpr Vec3 size{StandWidth, StandHeight, StandWidth};
    constexpr Vec3 center{0.0f, StandTop - StandHeight / 2, 0.0f};
    root.AddComponent<BoxCollider>(size, center).tappable = false;
    // Pale grey marble: the stand's light shows on it when a die is kept.
    const Material stone = PatternedMaterial("stand", {178, 176, 172, 255}, 0.5f,
                                             SurfacePattern::Marble, {120, 118, 116, 255}, 0, 1.5f);
    AddMesh(host, "Pedestal", "stand", stone, center, size, &root);

    Stand& stand = root.AddComponent<Stand>();
    SceneObject& light = StartHidden(AddWorldObject(host, "PointLight", StandLightPlace, &root));
    Light& glow = light.AddComponent<Light>();
    glow.color = {255, 220, 150, 255};
    glow.intensity = 2.0f;
    glow.range = 2.5f;
    stand.pointLight = &light;
}

void BuildScoreBox(SceneObject& root) {
    SceneHost& host = root.GetHost();
    PlaceOnScreen(root, {});
    root.AddComponent<Image>(Sprite{"sheet-box"});
    AddScreenImage(host, "Icon", {{0.0f, 0.5f}, {SheetIconInset, 0.0f}, SheetIconSize}, Sprite{},
                   &root);
    AddScreenLabel(host, "Text", {{0.5f, 0.5f}, {}, {ScoreSheet::RoundWidth, ScoreSheet::BoxH}}, "",
                   SheetFontSize, &root, SheetInk);
}

}  // namespace

Template StandTemplate() {
    return Template("Stand", BuildStand);
}

Template ScoreLabelTemplate() {
    return Template("PlayerScore", [](SceneObject& root) {
        // The labels stand 20 of their units apart: a long name keeps to 18 of them.
        DressAsWorldLabel(root, "", WaitingFontSize, WaitingColor).fitWidth = PlayerLabelWidth;
    });
}

Template ScoreBoxTemplate() {
    return Template("ScoreBox", BuildScoreBox);
}

Template QuinboTextFxTemplate() {
    return Template("QuinboTextFx", [](SceneObject& root) {
        TextLabel& burst = AddWorldLabel(root.GetHost(), "QuinboBurst", CelebrationPlace, "QUINBO!",
                                         CelebrationFontSize, Gold, &root);
        SceneObject& text = burst.GetObject();
        text.SetEulerAngles(FacingMatchCamera);
        // Springs up past its size, settles with a bounce, and fades before the copy is removed;
        // a soft dark glow behind it does the same, so that the gold reads over the pale wall.
        using P = AnimationTrack::Property;
        constexpr float size = WorldLabelScale;
        AddWorldImage(root.GetHost(), "QuinboBacking", {0.0f, 0.0f, 0.1f / size},
                      {CelebrationBacking.x / size, CelebrationBacking.y / size}, Sprite{"spark"},
                      &text)
            .tint = {40, 16, 0, 0};
        // The thrower's name over the burst, in the burst's own units; the match fills it in.
        SceneObject& thrower =
            AddWorldObject(root.GetHost(), std::string(GameManager::ThrowerLabelName),
                           {0.0f, ThrowerRise / size, 0.0f}, &text);
        TextLabel& throwerLabel = thrower.AddComponent<TextLabel>("", ThrowerFontSize / size, Gold);
        throwerLabel.fitWidth = CelebrationBacking.x / size;
        AnimationPlayer& pop = text.AddComponent<AnimationPlayer>();
        pop.states.push_back(
            {"QuinboBurst",
             {{"",
               P::Scale,
               {{0.0f, 0.0f},
                {0.25f, 1.3f * size},
                {0.4f, 0.9f * size},
                {0.55f, 1.08f * size},
                {0.7f, size}}},
              {"", P::Alpha, {{0.0f, 0.0f}, {0.15f, 1.0f}, {6.0f, 1.0f}, {6.4f, 0.0f}}},
              {std::string(GameManager::ThrowerLabelName),
               P::Alpha,
               {{0.0f, 0.0f}, {0.15f, 1.0f}, {6.0f, 1.0f}, {6.4f, 0.0f}}},
              {"QuinboBacking",
               P::Alpha,
               {{0.0f, 0.0f}, {0.15f, 0.75f}, {6.0f, 0.75f}, {6.4f, 0.0f}}}}});
        pop.autoPlay = "QuinboBurst";
    });
}

Template QuinboParticlesFxTemplate() {
    return Template("QuinboParticlesFx", [](SceneObject& root) {
        SceneObject& source =
            AddWorldObject(root.GetHost(), "QuinboSparks", CelebrationPlace, &root);
        // One big burst every way, then a short trickle, falling as they fade.
        ParticleEmitter& sparks = source.AddComponent<ParticleEmitter>();
        sparks.burstCount = 160;
        sparks.rate = 40.0f;
        sparks.duration = 2.0f;
        sparks.lifetime = 1.8f;
        sparks.speed = 6.0f;
        sparks.spread = 180.0f;
        sparks.gravity = -3.0f;
        sparks.boxSize = {3.0f, 0.6f, 0.0f};
        sparks.startColor = Gold;
        sparks.endColor = {255, 120, 30, 0};
        sparks.startSize = 0.26f;
        sparks.endSize = 0.05f;
        sparks.sprite = Sprite{"spark"};
    });
}
