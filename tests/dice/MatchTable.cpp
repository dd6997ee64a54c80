// The dice tests' game scene: the controller object and what its set-up reads.
#include "dice/MatchTable.h"

#include "dice/DiceImpacts.h"
#include "dice/DicesLogic.h"
#include "dice/Stand.h"
#include "dice/StandLogic.h"
#include "match/CameraShake.h"
#include "match/GameManager.h"
#include "menu/AudioManager.h"
#include "platform/AnimationPlayer.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/PreferenceKeys.h"
#include "platform/Switch.h"
#include "platform/TextLabel.h"
#include "rules/DataManager.h"

namespace dice_test {

namespace {

// A stand's top lies at -0.16, so that a kept die (centre 0.2) rests on it.
constexpr float StandHeight = 0.58f;

// The function given to the template sets up the root of a stand when one is spawned. Each stand
// so gets its own light object, as a child one unit above it, and a pointer to it, which GetLight
// reads.
Template StandTemplate() {
    return Template("Stand", [](SceneObject& root) {
        root.SetLayer(BoardLayer);
        root.AddComponent<BoxCollider>(Vec3{1.0f, StandHeight, 1.0f});
        Stand& stand = root.AddComponent<Stand>();
        SceneObject& light = root.GetHost().CreateObject("PointLight", &root);
        light.SetLocalPosition({0, 1, 0});
        light.AddComponent<Light>();
        stand.pointLight = &light;
    });
}

// Creates an object for this one component and returns the component. The host keeps the object,
// so the reference is good for as long as the scene keeps it.
template <class T>
T& AddOn(SceneHost& host, const std::string& name) {
    return host.CreateObject(name).AddComponent<T>();
}

}  // namespace

// The preferences come first, because the controller's set-up reads them. Then the scene is built
// and wired, and last comes one frame, so that tests start with the dice and stands spawned.
void MatchTable::Load() {
    table.store.SetInt(PrefKey::NbPlayers, 1);
    table.store.SetInt(PrefKey::CurrentDice, FirstRunSkin);
    // Carpet 0 fits the material list below, which holds a single entry at index 0.
    table.store.SetInt(PrefKey::CurrentCarpet, 0);
    table.store.SetInt(PrefKey::SfxOn, 1);
    table.store.SetInt(PrefKey::VibrateOn, 0);
    table.store.SetString(PrefKey::PlayerOneName, "Ada");
    // The builder fills in this object's pointers (gm, dl, sl, impacts, rollTxt), so they are null
    // until Load has run.
    table.Load([this](SceneHost& host) {
        AddOn<DataManager>(host, "DataManager");
        auto& camera = AddOn<CameraShake>(host, "Camera");
        auto& audio = AddOn<AudioManager>(host, "AudioManager");
        SceneObject& carpet = host.CreateObject("Carpet");
        carpet.AddComponent<MeshRenderer>();
        rollTxt = &AddOn<TextLabel>(host, "RollTxt");
        auto& heart = AddOn<TextLabel>(host, "TxtHeart");
        auto& bank = AddOn<Button>(host, "BankBtn");
        auto& roll = AddOn<Button>(host, "RollBtn");
        auto& vibrate = AddOn<Switch>(host, "VibrateToggle");
        auto& animator = AddOn<AnimationPlayer>(host, "Animator");

        SceneObject& controller = host.CreateObject("GameManager");
        // The controller, the coordinator, the stand allocator and the impacts share one object.
        // The controller's fields are filled in before the first frame runs.
        gm = &controller.AddComponent<GameManager>();
        dl = &controller.AddComponent<DicesLogic>();
        sl = &controller.AddComponent<StandLogic>();
        impacts = &controller.AddComponent<DiceImpacts>();
        gm->stand = StandTemplate();
        gm->carpet = &carpet;
        gm->scoreTxt =
            Template("ScoreTxt", [](SceneObject& root) { root.AddComponent<TextLabel>(); });
        Material felt;
        felt.name = "carpet0";
        gm->materials = {felt};
        gm->allDices = DieTemplates();
        gm->scoreSheetBlocker = &host.CreateObject("ScoreSheetBlocker");
        gm->scoreSheetOverlay = &host.CreateObject("ScoreSheetOverlay");
        // An empty function gives a template whose objects carry nothing extra, enough for effects
        // that these tests do not look at.
        gm->quinboTxtFx = Template("QuinboTxtFx", {});
        gm->quinboPartFx = Template("QuinboPartFx", {});
        gm->wallIconFx = &host.CreateObject("WallIconFx");
        gm->animator = &animator;
        gm->wallGridVfx = &host.CreateObject("WallGridVfx");
        gm->wallGridParticleVfx = &host.CreateObject("WallGridParticleVfx");
        gm->cameraShake = &camera;
        gm->am = &audio;
        gm->rollTxt = rollTxt;
        gm->txtHeart = &heart;
        gm->bankBtn = &bank;
        gm->rollBtn = &roll;
        gm->vibrateToggle = &vibrate;
        // The handler holds this table's address and reads dl when pressed, so the table must stay
        // where it is and outlive any press.
        roll.onClick = [this] { dl->SetRoll(); };
    });
    table.runner.RunFrame(Frame);
    // Skips whatever the first frame played, so a test's first TakeSounds starts with its own
    // sounds.
    TakeSounds();
}

// Valid after Load and for 0 to 4. The index is not checked.
Dice& MatchTable::GetDice(int i) const {
    return *gm->GetDices()[static_cast<std::size_t>(i)];
}

Stand& MatchTable::GetStand(int i) const {
    return *gm->GetStands()[static_cast<std::size_t>(i)];
}

SceneObject& MatchTable::GetLight(int i) const {
    return *GetStand(i).pointLight;
}

// The mark counts events of all kinds, not sounds. With a sound, another event and a sound logged,
// the first call returns two sounds and moves the mark to 3, and a second call returns none.
// Reading the sounds therefore uses them up.
std::vector<PlayedSound> MatchTable::TakeSounds() {
    std::vector<PlayedSound> sounds;
    const auto& events = table.runner.GetEvents().GetEvents();
    for (; _soundsSeen < events.size(); ++_soundsSeen) {
        const HostEvent& event = events[_soundsSeen];
        if (event.kind == HostEvent::Kind::Sound) {
            sounds.push_back({event.subject, event.leftVolume, event.rightVolume, event.rate});
        }
    }
    return sounds;
}

bool MatchTable::RunUntilSettled(float maxSeconds) {
    // Both tests are needed: one covers dice that still roll, the other dice on a trip between
    // board and stand.
    table.RunUntil([this] { return dl->IsDicesAllStopped() && !dl->HasDicesOnMovement(); },
                   maxSeconds);
    // Asks again after the run, which tells dice that settled from a run that hit the time limit.
    return dl->IsDicesAllStopped() && !dl->HasDicesOnMovement();
}

bool MatchTable::RollAndSettle() {
    dl->SetRoll();
    // An accepted roll is active as soon as SetRoll returns. If it is not, the roll was refused,
    // and no frame is run.
    if (!gm->GetActiveRoll()) {
        return false;
    }
    // Waits for the controller to end the roll first. Dice at rest do not yet mean that their
    // faces have been read.
    table.RunUntil([this] { return !gm->GetActiveRoll(); }, 20);
    return !gm->GetActiveRoll() && RunUntilSettled();
}

// The result says that the dice are at rest, not that the tap was accepted: an ignored tap also
// gives true. Callers that need the die kept must check GetIsOnStand, as Keep does.
bool MatchTable::TapAndSettle(int i) {
    GetDice(i).OnTap();
    return RunUntilSettled();
}

}  // namespace dice_test
