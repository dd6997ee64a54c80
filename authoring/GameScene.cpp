// The game scene in authored order: records, camera and light, table, controller, wall, labels,
// sound settings, then the screen layer.
#include "authoring/GameScene.h"
#include "authoring/SceneAudio.h"

#include <cstddef>
#include <string>

#include "authoring/CarpetMaterials.h"
#include "authoring/CategoryWall.h"
#include "authoring/DieTemplates.h"
#include "authoring/GameTable.h"
#include "authoring/MatchCamera.h"
#include "authoring/MatchController.h"
#include "authoring/MatchScreen.h"
#include "authoring/MatchTemplates.h"
#include "authoring/ScoreRecordsObject.h"
#include "authoring/WorldLayout.h"
#include "match/BestPlayHint.h"
#include "match/CameraShake.h"
#include "match/GameManager.h"
#include "menu/AudioManager.h"
#include "platform/AnimationPlayer.h"
#include "platform/Image.h"
#include "platform/Light.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "rules/PlayersLogic.h"

namespace {

constexpr Vec3 KeyLightPlace{-4.0f, 12.0f, -8.0f};
constexpr Color White{255, 255, 255, 255};

// Between the front of the table and the stands.
constexpr Vec3 RollTextPlace{0.0f, 0.35f, -4.75f};
constexpr float RollTextFontSize = 5.0f;
// Over the middle of the board.
constexpr Vec3 AnnouncementPlace{0.0f, 3.2f, -1.5f};
constexpr float AnnouncementFontSize = 9.0f;
constexpr float AnnouncementRise = 0.2f;
constexpr Vec2 AnnouncementBacking{7.5f, 3.0f};
// The hint's mark over a die that best play keeps, in the green of its glow on the wall.
constexpr float KeepMarkFontSize = 8.0f;
constexpr Color HintGreen{90, 230, 120, 255};

void AddKeyLight(SceneHost& host) {
    Light& key = AddWorldObject(host, "KeyLight", KeyLightPlace).AddComponent<Light>();
    key.color = {255, 246, 228, 255};
    key.intensity = 1.0f;
    key.range = 40.0f;
}

// The throw counter, and the next player's name that rises in and fades out at each turn.
void AddMatchLabels(SceneHost& host, const MatchLogic& logic) {
    TextLabel& roll =
        AddWorldLabel(host, "RollText", RollTextPlace, "Let's Roll", RollTextFontSize, White);
    roll.GetObject().SetEulerAngles(FacingMatchCamera);
    logic.gm.rollTxt = &roll;

    TextLabel& name =
        AddWorldLabel(host, "NextPlayerName", AnnouncementPlace, "", AnnouncementFontSize, White);
    // A long name keeps inside the shadow behind it.
    name.fitWidth = AnnouncementBacking.x / WorldLabelScale - AnnouncementFontSize;
    SceneObject& banner = StartHidden(name.GetObject());
    banner.SetEulerAngles(FacingMatchCamera);
    AnimationPlayer& fade = banner.AddComponent<AnimationPlayer>();
    // The name grows in with a small overshoot as it rises, holds, and has faded out when the
    // announcement hides it at 3.5 seconds.
    using P = AnimationTrack::Property;
    constexpr float top = AnnouncementPlace.y;
    constexpr float size = WorldLabelScale;
    // A soft shadow behind the name keeps it readable over the pale wall; it moves, grows and
    // fades with the name.
    constexpr float backing = 0.1f / size;
    AddWorldImage(host, "NameBacking", {0.0f, 0.0f, backing},
                  {AnnouncementBacking.x / size, AnnouncementBacking.y / size}, Sprite{"spark"},
                  &banner)
        .tint = {8, 16, 36, 0};
    fade.states.push_back(
        {"PlayerNextTurn",
         {{"", P::Alpha, {{0.0f, 0.0f}, {0.4f, 1.0f}, {3.0f, 1.0f}, {3.4f, 0.0f}}},
          {"NameBacking", P::Alpha, {{0.0f, 0.0f}, {0.4f, 0.8f}, {3.0f, 0.8f}, {3.4f, 0.0f}}},
          {"", P::Scale, {{0.0f, 0.6f * size}, {0.4f, 1.1f * size}, {0.55f, size}}},
          {"", P::PositionY, {{0.0f, top - AnnouncementRise}, {0.4f, top}}}}});
    logic.pl.nextPlayerName = &name;
    logic.pl.nameFade = &fade;
}

// The hint places each mark over its die; they start hidden.
void AddKeepMarks(SceneHost& host, const MatchLogic& logic) {
    for (std::size_t i = 0; i < logic.hint.keepMarks.size(); ++i) {
        TextLabel& mark = AddWorldLabel(host, "KeepMark" + std::to_string(i), {}, "▼",
                                        KeepMarkFontSize, HintGreen);
        StartHidden(mark.GetObject()).SetEulerAngles(FacingMatchCamera);
        logic.hint.keepMarks[i] = &mark;
    }
}

}  // namespace

void BuildGameScene(SceneHost& host) {
    AddScoreRecords(host);
    CameraShake& shake = AddMatchCamera(host);
    AddKeyLight(host);
    TableObjects table = AddTable(host);

    MatchLogic logic = AddMatchController(host);
    GameManager& gm = logic.gm;
    gm.stand = StandTemplate();
    gm.carpet = &table.carpet;
    gm.scoreTxt = ScoreLabelTemplate();
    gm.materials = CarpetMaterials();
    gm.allDices = DieTemplates();
    gm.quinboTxtFx = QuinboTextFxTemplate();
    gm.quinboPartFx = QuinboParticlesFxTemplate();
    gm.cameraShake = &shake;

    AddCategoryWall(host, logic);
    AddMatchLabels(host, logic);
    AddKeepMarks(host, logic);
    AudioManager& audio = AddAudio(host);
    gm.am = &audio;
    AddMatchScreen(host, logic, audio);
}
