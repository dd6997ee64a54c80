// The templates' pieces, placed in their root's frame.
#include "authoring/MatchTemplates.h"

#include "authoring/DieTemplates.h"
#include "authoring/MatchCamera.h"
#include "authoring/ScreenLayout.h"
#include "authoring/WorldLayout.h"
#include "dice/Stand.h"
#include "match/PlayerLabelStyle.h"
#include "platform/BoxCollider.h"
#include "platform/Image.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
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
constexpr float StandWidth = 1.0f;
constexpr Vec3 StandLightPlace{0.0f, 1.4f, -0.4f};

constexpr Vec2 SheetIconSize{72.0f, 72.0f};
constexpr float SheetIconInset = 48.0f;
constexpr float SheetFontSize = 40.0f;
constexpr Color SheetInk{30, 40, 60, 255};

// Over the middle of the board, turned to face the camera.
constexpr Vec3 CelebrationPlace{0.0f, 2.6f, -1.5f};
constexpr float CelebrationFontSize = 12.0f;
constexpr Color Gold{255, 206, 64, 255};
constexpr Vec2 SparksSize{7.0f, 4.5f};

void BuildStand(SceneObject& root) {
    SceneHost& host = root.GetHost();
    root.SetLayer(SceneryLayer);
    constexpr Vec3 size{StandWidth, StandHeight, StandWidth};
    constexpr Vec3 center{0.0f, StandTop - StandHeight / 2, 0.0f};
    root.AddComponent<BoxCollider>(size, center).tappable = false;
    Material stone;
    stone.name = "stand";
    stone.color = {214, 208, 196, 255};
    stone.gloss = 0.5f;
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
        DressAsWorldLabel(root, "", WaitingFontSize, WaitingColor);
    });
}

Template ScoreBoxTemplate() {
    return Template("ScoreBox", BuildScoreBox);
}

Template QuinboTextFxTemplate() {
    return Template("QuinboTextFx", [](SceneObject& root) {
        TextLabel& burst = AddWorldLabel(root.GetHost(), "QuinboBurst", CelebrationPlace, "QUINBO",
                                         CelebrationFontSize, Gold, &root);
        burst.GetObject().SetEulerAngles(FacingMatchCamera);
    });
}

Template QuinboParticlesFxTemplate() {
    return Template("QuinboParticlesFx", [](SceneObject& root) {
        Image& sparks = AddWorldImage(root.GetHost(), "QuinboSparks", CelebrationPlace, SparksSize,
                                      Sprite{"sparks-gold"}, &root);
        sparks.GetObject().SetEulerAngles(FacingMatchCamera);
    });
}
