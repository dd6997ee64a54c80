// MatchScene: a game scene for the match tests, run through a real SceneRunner on real Bullet: the
// records, the controller object with its six behaviours in the game's order, the fourteen wall
// icons, the authored table and dice, the controls, labels, effects and a camera.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dice/Dice.h"
#include "host/EventLog.h"
#include "host/scene/SceneRunner.h"
#include "support/MemoryStore.h"

class AnimationPlayer;
class AudioManager;
class Button;
class CameraShake;
class DataManager;
class DicesLogic;
class GameManager;
class LevelLoader;
class PlayersLogic;
class ScoreSheet;
class StandLogic;
class Switch;
class TextLabel;
class WallIcons;

// Reaches into a die to give it a face without a throw, as if it had just come to rest.
class DiceTestAccess {
public:
    static void SetFace(Dice& dice, int face) {
        dice._diceValue = face;
        dice._hasLanded = true;
    }
};

namespace match_test {

constexpr float Frame = 1.0f / 60.0f;
using Faces = std::array<int, 5>;

// The wall's keys in the wall's order; the last is the bonus icon.
inline constexpr std::array<std::string_view, 14> WallKeys{
    "one",   "two",       "three", "four",  "five",   "six",    "brelan",
    "carre", "fullhouse", "small", "large", "chance", "quinbo", "bonus"};

// Lines 1 to 7 of the score sheet have icons; the lines after them have none.
inline constexpr int SheetIconCount = 7;
inline constexpr Vec3 CameraStart{0.0f, 1.5f, -2.0f};

struct SceneOptions {
    int diceSkins = 15;
    int carpets = 4;
};

class MatchScene {
public:
    explicit MatchScene(std::uint64_t seed = 1);
    ~MatchScene();
    MatchScene(const MatchScene&) = delete;
    MatchScene& operator=(const MatchScene&) = delete;

    // Builds and loads the game scene with the store as it is now, then runs its first frame.
    void Load(SceneOptions options = {});

    void RunFrames(int frames);
    // Runs frames of 1/60 s until that much game time has passed.
    void RunSeconds(double seconds);
    // Runs frames until the condition holds or the game time is up; false when it never held.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);
    double Now();

    // Gives the five dice these faces as if a throw had just come to rest.
    void ShowFaces(const Faces& faces);
    // A throw of the turn at rest with these faces: the dice show them and the count is set.
    void ShowThrow(const Faces& faces, int rollCount = 1);
    // Taps a wall icon as a finger would.
    void Tap(std::string_view key);
    // One whole turn of the player on turn: a throw with these faces, the icon, the bank.
    void BankCategory(std::string_view key, const Faces& faces);

    WallIcons& Icon(std::string_view key);
    TextLabel& IconLabel(std::string_view key);
    TextLabel& PlayerLabel(int player);
    std::string Record(int player, std::string_view key);
    // The host's events (sounds, vibrations, loads) since the last Take.
    std::vector<HostEvent> TakeEvents();

    MemoryStore store;
    std::unique_ptr<SceneRunner> runner;

    DataManager* dm = nullptr;
    GameManager* gm = nullptr;
    DicesLogic* dl = nullptr;
    PlayersLogic* pl = nullptr;
    StandLogic* sl = nullptr;
    ScoreSheet* ss = nullptr;
    LevelLoader* ll = nullptr;
    AudioManager* am = nullptr;
    CameraShake* shake = nullptr;
    std::array<WallIcons*, 14> icons{};
    Button* roll = nullptr;
    Button* bank = nullptr;
    Switch* vibrate = nullptr;
    TextLabel* rollTxt = nullptr;
    TextLabel* txtHeart = nullptr;
    TextLabel* quinboTxt = nullptr;
    TextLabel* nextPlayerName = nullptr;
    AnimationPlayer* nameFade = nullptr;
    AnimationPlayer* iconFade = nullptr;
    AnimationPlayer* spotlight = nullptr;
    SceneObject* carpet = nullptr;
    SceneObject* camera = nullptr;
    SceneObject* blocker = nullptr;
    SceneObject* overlay = nullptr;
    SceneObject* container = nullptr;
    SceneObject* wallIconFx = nullptr;
    SceneObject* wallGridVfx = nullptr;
    SceneObject* wallGridParticleVfx = nullptr;

private:
    void Build(SceneHost& host, const SceneOptions& options);

    std::size_t _eventsTaken = 0;
};

// The files of the sounds among the events, in order; the number of vibrations.
std::vector<std::string> SoundsIn(const std::vector<HostEvent>& events);
int VibrationsIn(const std::vector<HostEvent>& events);

}  // namespace match_test
