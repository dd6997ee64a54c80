// The match tests' game scene: what the scene's author gives the match, built in code.
#include "match/MatchScene.h"

#include "authoring/DieTemplates.h"
#include "authoring/GameTable.h"
#include "authoring/MatchTemplates.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <fstream>

#include "dice/DicesLogic.h"
#include "dice/Stand.h"
#include "dice/StandLogic.h"
#include "match/CameraShake.h"
#include "match/GameManager.h"
#include "match/WallIcons.h"
#include "menu/AudioManager.h"
#include "platform/AnimationPlayer.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/MeshRenderer.h"
#include "platform/ScreenRect.h"
#include "platform/Switch.h"
#include "platform/TextLabel.h"
#include "rules/DataManager.h"
#include "rules/PlayersLogic.h"
#include "scenes/LevelLoader.h"
#include "sheet/ScoreSheet.h"
#include "support/TempFolder.h"

namespace match_test {

namespace {

// Builds a complete match scene in memory and gives the tests a small driver over it. Load
// registers Build as the scene's builder, loads the scene and runs one frame; Build fills the
// pointers that the driver methods and the tests use, which are null until then. Game time passes
// only in whole frames, through RunFrames and RunUntil, and RunSeconds is built on the latter.
// TakeEvents keeps a read position in the runner's event log, and SoundsIn and VibrationsIn filter
// what it returns.
constexpr int GameScene = 2;

// A short silent sound; the mixer reads it whatever its file's extension says.
void WriteSilentWav(const std::filesystem::path& path) {
    constexpr std::uint32_t Samples = 80;
    std::ofstream out(path, std::ios::binary);
    // Both helpers write the integer's bytes as they lie in memory, which gives the little-endian
    // fields WAV asks for on a little-endian machine.
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data header make 36, and the 80 samples bring it to 116.
    u32(36 + Samples);
    out.write("WAVEfmt ", 8);
    // A 16-byte format chunk follows: PCM, one channel, 8000 samples a second, 8000 bytes a
    // second, one byte per frame, 8 bits per sample. The 80 samples thus last 10 ms.
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    out.write("data", 4);
    u32(Samples);
    for (std::uint32_t i = 0; i < Samples; ++i) {
        // Eight-bit PCM is unsigned, so silence is the midpoint 128 and not 0.
        out.put(static_cast<char>(128));
    }
}

// The match's four sound files, in a folder of this test process, removed when it exits.
struct SoundFiles {
    // The folder member is initialised before this body runs, although it is declared below, so
    // its path can be used here.
    SoundFiles() {
        for (const char* file :
             {"quinboFull.mp3", "clicDice.mp3", "clicRoll.wav", "triangleBank.wav"}) {
            WriteSilentWav(folder.Path() / file);
        }
    }
    TempFolder folder{"quinbo-match-sounds"};
};

// The static is built on the first call, so the files are written once and shared by every
// MatchScene in the process.
const std::filesystem::path& SoundFolder() {
    static const SoundFiles files;
    return files.folder.Path();
}

Template StandTemplate() {
    return Template("Stand", [](SceneObject& root) {
        root.AddComponent<MeshRenderer>().mesh = "stand";
        Stand& stand = root.AddComponent<Stand>();
        // The light is made inside the builder as a child of the root, so a stand's pointer leads
        // to its own light.
        SceneObject& light = root.GetHost().CreateObject("PointLight", &root);
        light.SetActive(false);
        stand.pointLight = &light;
    });
}

// A cell of the score sheet: a background image, an icon image under it and a label.
Template ScoreBoxTemplate() {
    return Template("ScoreBox", [](SceneObject& root) {
        root.AddComponent<ScreenRect>();
        root.AddComponent<Image>(Sprite{"box"});
        root.GetHost().CreateObject("Icon", &root).AddComponent<Image>(Sprite{"no-icon"});
        root.GetHost().CreateObject("Label", &root).AddComponent<TextLabel>().onScreen = true;
    });
}

SceneObject& AddHidden(SceneHost& host, const std::string& name) {
    SceneObject& object = host.CreateObject(name);
    object.SetActive(false);
    return object;
}

TextLabel& AddLabel(SceneHost& host, const std::string& name) {
    return host.CreateObject(name).AddComponent<TextLabel>();
}

}  // namespace

// The store is declared before the runner in the class, so it is built before the runner receives
// it and outlives it on destruction. Tests fill it between construction and Load.
MatchScene::MatchScene(std::uint64_t seed)
    : runner(std::make_unique<SceneRunner>(store, seed, SoundFolder())) {}

MatchScene::~MatchScene() = default;

void MatchScene::Load(SceneOptions options) {
    // The builder is kept by the runner, so it holds its own copy of the options. It also holds
    // this, which stays valid because a MatchScene can't be copied or moved.
    runner->RegisterScene(GameScene, [this, options](SceneHost& host) { Build(host, options); });
    runner->LoadScene(GameScene);
    runner->RunFrame(Frame);
}

// Creates the objects first, then fills the fields that link them, and sets the button and switch
// callbacks last. A component added here must be linked before Build returns, because Load runs a
// frame right after.
void MatchScene::Build(SceneHost& host, const SceneOptions& options) {
    dm = &host.CreateObject("DataManager").AddComponent<DataManager>();
    for (int i = 0; i < SheetIconCount; ++i) {
        // The names count from 1 and the vector from 0, so line-icon-1 is at index 0 and
        // line-icon-7 at index 6.
        dm->scoreSheetIcon.push_back(Sprite{"line-icon-" + std::to_string(i + 1)});
    }

    SceneObject& rig = host.CreateObject("CameraRig");
    rig.SetPosition({0.0f, 9.0f, -10.0f});
    camera = &host.CreateObject("MainCamera", &rig);
    // CameraStart is relative to the rig, which is why the shake tests compare local positions.
    camera->SetLocalPosition(CameraStart);
    shake = &camera->AddComponent<CameraShake>();

    carpet = &AddTable(host).carpet;

    SceneObject& audio = host.CreateObject("AudioManager");
    am = &audio.AddComponent<AudioManager>();
    am->sfxToggle = &host.CreateObject("SfxToggle").AddComponent<Switch>();

    roll = &host.CreateObject("RollButton").AddComponent<Button>();
    bank = &host.CreateObject("BankButton").AddComponent<Button>();
    vibrate = &host.CreateObject("VibrateToggle").AddComponent<Switch>();
    rollTxt = &AddLabel(host, "RollText");
    txtHeart = &AddLabel(host, "HeartText");
    quinboTxt = &AddLabel(host, "QuinboText");
    nextPlayerName = &AddLabel(host, "NextPlayerName");
    nextPlayerName->GetObject().SetActive(false);
    nameFade = &host.CreateObject("NameFade").AddComponent<AnimationPlayer>();
    iconFade = &host.CreateObject("IconFade").AddComponent<AnimationPlayer>();
    iconFade->SetEnabled(false);

    blocker = &AddHidden(host, "ScoreSheetBlocker");
    // AddHidden leaves the object inactive, but the blocker is up when the match starts.
    blocker->SetActive(true);
    overlay = &AddHidden(host, "ScoreSheetOverlay");
    container = &host.CreateObject("ScoreSheetContainer");
    container->AddComponent<ScreenRect>();
    wallIconFx = &AddHidden(host, "WallIconFx");
    wallGridVfx = &AddHidden(host, "WallGridVfx");
    wallGridParticleVfx = &AddHidden(host, "WallGridParticleVfx");
    spotlight = &host.CreateObject("WallSpotlight").AddComponent<AnimationPlayer>();

    std::array<TextLabel*, 14> iconLabels{};
    for (std::size_t i = 0; i < WallKeys.size(); ++i) {
        SceneObject& icon = host.CreateObject(std::string(WallKeys[i]));
        // Five icons to a row, 1.5 apart, with rows 1.2 apart; the row comes from integer
        // division. Icon 11, chance, is in column 1 of row 2, so x = -3 + 1.5 = -1.5 and y = 3 +
        // 2.4 = 5.4.
        icon.SetPosition({-3.0f + static_cast<float>(i % 5) * 1.5f,
                          3.0f + static_cast<float>(i / 5) * 1.2f, 4.5f});
        icons[i] = &icon.AddComponent<WallIcons>();
        icon.AddComponent<Image>(Sprite{"unset"}, Color{200, 200, 200, 128});
        iconLabels[i] = &icon.AddComponent<TextLabel>();
        icons[i]->text = iconLabels[i];
        icons[i]->blue = Sprite{"blue"};
        icons[i]->white = Sprite{"white"};
        icons[i]->grey = Sprite{"grey"};
    }

    SceneObject& controller = host.CreateObject("GameManager");
    // These six components share one object and are added in the game's order; keep that order
    // when changing the list.
    gm = &controller.AddComponent<GameManager>();
    dl = &controller.AddComponent<DicesLogic>();
    pl = &controller.AddComponent<PlayersLogic>();
    sl = &controller.AddComponent<StandLogic>();
    ss = &controller.AddComponent<ScoreSheet>();
    ll = &controller.AddComponent<LevelLoader>();
    ll->loadingScreen = &AddHidden(host, "LoadingScreen");
    ll->rulesBlocker = &AddHidden(host, "LoadingBlocker");

    gm->stand = StandTemplate();
    gm->carpet = carpet;
    gm->scoreTxt = Template("ScoreLabel", [](SceneObject& root) {
        root.AddComponent<TextLabel>("", 3.0f, Color{180, 180, 180, 255});
    });
    for (int i = 0; i < options.carpets; ++i) {
        Material material;
        material.name = "Carpet" + std::to_string(i);
        gm->materials.push_back(material);
    }
    const std::vector<Template> dice = DieTemplates();
    // Takes the first diceSkins templates, so the option must lie between 0 and the number
    // DieTemplates returns.
    gm->allDices.assign(dice.begin(), dice.begin() + options.diceSkins);
    gm->scoreSheetBlocker = blocker;
    gm->scoreSheetOverlay = overlay;
    gm->quinboTxtFx = QuinboTextFxTemplate();
    // The tests only look this effect up by name, so an empty object is enough.
    gm->quinboPartFx = Template("QuinboParticlesFx", [](SceneObject&) {});
    gm->wallIconFx = wallIconFx;
    gm->animator = spotlight;
    gm->wallGridVfx = wallGridVfx;
    gm->wallGridParticleVfx = wallGridParticleVfx;
    gm->cameraShake = shake;
    gm->am = am;
    // An icon has the same index here as in WallKeys, so 11 is chance in the icons and the labels
    // alike. The link goes both ways: the controller knows its icons and each icon its controller.
    for (std::size_t i = 0; i < icons.size(); ++i) {
        gm->wallIcons[i] = icons[i];
        gm->wallIconsTxt[i] = iconLabels[i];
        icons[i]->gm = gm;
    }
    gm->rollTxt = rollTxt;
    gm->txtHeart = txtHeart;
    gm->bankBtn = bank;
    gm->rollBtn = roll;
    gm->vibrateToggle = vibrate;

    pl->quinboTxt = quinboTxt;
    pl->nextPlayerName = nextPlayerName;
    pl->nameFade = nameFade;
    pl->iconFade = iconFade;

    ss->container = container;
    ss->scoreBox = ScoreBoxTemplate();

    // Local copies let the callbacks capture the component pointers themselves; naming the fields
    // would capture this and read them at the time of the press.
    DicesLogic* coordinator = dl;
    PlayersLogic* players = pl;
    GameManager* controllerLogic = gm;
    AudioManager* audioLogic = am;
    roll->onClick = [coordinator] { coordinator->SetRoll(); };
    bank->onClick = [players] { players->BankScore(); };
    vibrate->onValueChanged = [controllerLogic](bool) { controllerLogic->VibrateBool(); };
    am->sfxToggle->onValueChanged = [audioLogic](bool isOn) { audioLogic->SfxBool(isOn); };
}

void MatchScene::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        runner->RunFrame(Frame);
    }
}

double MatchScene::Now() {
    return runner->GetClock().GetTime();
}

void MatchScene::RunSeconds(double seconds) {
    // Frames are whole, so a span is rounded up: 0.95 s runs 57 frames, and 0.02 s, which is 1.2
    // frames, runs 2. The limit is a second longer than the span, so the condition ends the run
    // and the result can be ignored.
    const double end = Now() + seconds;
    // A hair of slack keeps float time steps from adding one frame too many.
    RunUntil([&] { return Now() + 1e-6 >= end; }, seconds + 1.0);
}

bool MatchScene::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const double end = Now() + maxSeconds;
    // The condition is tested before the time limit and before the first frame: one that already
    // holds runs no frame, and one met by the last allowed frame still counts.
    while (!done()) {
        if (Now() >= end) {
            return false;
        }
        runner->RunFrame(Frame);
    }
    return true;
}

void MatchScene::ShowFaces(const Faces& faces) {
    for (std::size_t i = 0; i < faces.size(); ++i) {
        DiceTestAccess::SetFace(*gm->GetDices()[i], faces[i]);
    }
}

// Leaves the active roll flag alone. A test that wants the frame loop to read this throw must also
// call SetActiveRoll(true) and run a frame.
void MatchScene::ShowThrow(const Faces& faces, int rollCount) {
    ShowFaces(faces);
    dl->SetRollCount(rollCount);
}

void MatchScene::Tap(std::string_view key) {
    Icon(key).OnTap();
}

// Calls BankScore directly, because the Bank button would need a frame to light up after the tap.
// No frame runs in here, so callers advance the time themselves between turns.
void MatchScene::BankCategory(std::string_view key, const Faces& faces) {
    ShowThrow(faces);
    Tap(key);
    pl->BankScore();
}

// The key must be one of WallKeys, as its position there is the icon's index: "chance" is found at
// 11 and gives icons[11].
WallIcons& MatchScene::Icon(std::string_view key) {
    const auto found = std::find(WallKeys.begin(), WallKeys.end(), key);
    return *icons[static_cast<std::size_t>(found - WallKeys.begin())];
}

TextLabel& MatchScene::IconLabel(std::string_view key) {
    return *Icon(key).text;
}

TextLabel& MatchScene::PlayerLabel(int player) {
    return *gm->GetPlayersScore()[static_cast<std::size_t>(player)];
}

// Players count from 0. An empty string means nothing is banked under the key yet, while "0" is a
// category used without a score.
std::string MatchScene::Record(int player, std::string_view key) {
    return dm->GetScoreForOnePlayerForOneKey(player, key);
}

// Copies the events from the read position to the end and moves the position there: with 5 logged
// and 3 taken, it returns the last 2. A test calls it once and drops the result to ignore what
// happened during setup. The position holds only while the log keeps its older entries.
std::vector<HostEvent> MatchScene::TakeEvents() {
    const std::deque<HostEvent>& all = runner->GetEvents().GetEvents();
    std::vector<HostEvent> taken(all.begin() + static_cast<std::ptrdiff_t>(_eventsTaken),
                                 all.end());
    _eventsTaken = all.size();
    return taken;
}

// Keeps the subjects alone, in the order of the events; a test that checks volumes must read the
// events themselves.
std::vector<std::string> SoundsIn(const std::vector<HostEvent>& events) {
    std::vector<std::string> sounds;
    for (const HostEvent& event : events) {
        if (event.kind == HostEvent::Kind::Sound) {
            sounds.push_back(event.subject);
        }
    }
    return sounds;
}

int VibrationsIn(const std::vector<HostEvent>& events) {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [](const HostEvent& e) {
        return e.kind == HostEvent::Kind::Vibration;
    }));
}

}  // namespace match_test
