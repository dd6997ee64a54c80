// Scripts run by the real binary, headless and seeded: a turn played by hand through taps and
// presses, the pace of frames and waits, and the one line that a faulty script ends with.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/observers/JsonReader.h"
#include "authoring/GameScene.h"
#include "host/render/Renderer.h"
#include "host/scene/SceneRunner.h"
#include "host/view/ScreenRectResolver.h"
#include "support/DumpFile.h"
#include "support/MemoryStore.h"
#include "support/QuinboRun.h"

namespace {

const std::filesystem::path ScriptFolder =
    std::filesystem::path(QUINBO_SOURCE_DIR) / "tests" / "scripts";

// A parameterised test is named like "LetTheFramesRunThatTheyAskFor/Frames", and the slash would
// split the folder's name in two, so it becomes a hyphen. GoogleTest knows the name only while a
// test runs, and the fixture is built within that time.
std::string TestName() {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
}

class ScriptRun : public testing::Test {
protected:
    // Runs the game scene for two players with that script; VibrateOn=0 keeps the host from
    // reporting that it has no haptic unit, so that standard error holds only what the run says.
    quinbo_run::Outcome RunScript(const std::filesystem::path& script,
                                  std::vector<std::string> more = {}) {
        // The fixed seed and the settings given here make a run repeatable; a test adds its own
        // options after them through `more`.
        std::vector<std::string> arguments{"--headless",    "--scene",     "2",
                                           "--seed",        "3",           "--script",
                                           script.string(), "--prefs",     "prefs.sqlite",
                                           "--set",         "nbPlayers=2", "--set",
                                           "currentDice=7", "--set",       "VibrateOn=0"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return quinbo_run::Run(folder.GetPath(), arguments);
    }

    // The temporary stream is closed at the end of its statement, so the script is wholly on disk
    // before the run starts. The script is passed by its plain name, which is how the fault
    // messages then quote it.
    quinbo_run::Outcome RunText(const std::string& text, std::vector<std::string> more = {}) {
        std::ofstream(folder.GetPath() / "test.qscript") << text;
        return RunScript("test.qscript", std::move(more));
    }

    JsonValue Dump(const std::string& name) { return ReadDump(folder.GetPath() / name); }

    quinbo_run::TestFolder folder{"script-" + TestName()};
};

// The coordinates are kept as a vector so that two dumps can be compared with == to the last
// digit: a die that was not thrown must not have moved at all.
std::vector<double> Position(const JsonValue& die) {
    std::vector<double> position;
    for (const JsonValue& coordinate : die["position"].AsArray()) {
        position.push_back(coordinate.AsNumber());
    }
    return position;
}

// The test relies on KeepADie.qscript to write the four dumps read below, to keep die 0 and to
// bank "chance".
TEST_F(ScriptRun, AKeptDieStaysOnItsStandThroughTheNextThrowAndTheBankRecordsTheFaces) {
    quinbo_run::Outcome run = RunScript(ScriptFolder / "KeepADie.qscript");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    JsonValue first = Dump("first-throw.json");
    EXPECT_EQ(first["match"]["throwCount"].AsInt(), 1);
    EXPECT_FALSE(first["match"]["throwInProgress"].AsBool());
    for (const JsonValue& die : first["match"]["dice"].AsArray()) {
        EXPECT_TRUE(die["stopped"].AsBool());
        EXPECT_FALSE(die["onStand"].AsBool());
    }

    JsonValue kept = Dump("kept.json");
    const JsonValue& keptDie = kept["match"]["dice"][0];
    ASSERT_TRUE(keptDie["onStand"].AsBool());
    EXPECT_EQ(keptDie["value"].AsInt(), first["match"]["dice"][0]["value"].AsInt());
    // The stand's number serves as an index, and a negative one would turn into a huge value in
    // the cast, so the assertion that the die is on a stand has to come first.
    const JsonValue& stand =
        kept["match"]["stands"][static_cast<std::size_t>(keptDie["standNumber"].AsInt())];
    EXPECT_TRUE(stand["taken"].AsBool());
    EXPECT_TRUE(stand["lightActive"].AsBool());

    JsonValue second = Dump("second-throw.json");
    const JsonValue& dice = second["match"]["dice"];
    EXPECT_EQ(second["match"]["throwCount"].AsInt(), 2);
    EXPECT_TRUE(dice[0]["onStand"].AsBool());
    EXPECT_EQ(dice[0]["value"].AsInt(), keptDie["value"].AsInt());
    EXPECT_EQ(Position(dice[0]), Position(keptDie));
    // Dice 1 to 4 are compared with where they lay before the second throw. Each one that moved
    // adds 1, so the count reaches 4 only when the throw took every die that was not kept.
    int thrown = 0;
    for (std::size_t i = 1; i < 5; ++i) {
        thrown += Position(dice[i]) != Position(kept["match"]["dice"][i]) ? 1 : 0;
    }
    EXPECT_EQ(thrown, 4);

    JsonValue banked = Dump("banked.json");
    const std::vector<JsonValue>& banks = banked["banks"].AsArray();
    ASSERT_EQ(banks.size(), 1u);
    const JsonValue& bank = banks[0];
    EXPECT_EQ(bank["player"].AsInt(), 0);
    EXPECT_EQ(bank["key"].AsString(), "chance");
    // Chance scores the sum of the five faces: 2, 3, 3, 5 and 6 would give 19. The dump holds
    // scores as text, so the sum is compared as "19".
    long long sum = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(bank["faces"][i].AsInt(), dice[i]["value"].AsInt()) << i;
        sum += dice[i]["value"].AsInt();
    }
    EXPECT_EQ(bank["score"].AsString(), std::to_string(sum));
    EXPECT_EQ(banked["records"][0]["chance"].AsString(), std::to_string(sum));
    // With two players the turn passes from player 0 to player 1 once the bank is made.
    EXPECT_EQ(banked["match"]["activePlayer"].AsInt(), 1);
}

// A script and the frame number that the state dumped at the end of its run must show.
struct Pace {
    const char* name;
    std::string script;
    long long frame;
};

// GoogleTest finds this by its signature and names the case in a failure, where it would otherwise
// print the bytes of the struct.
void PrintTo(const Pace& pace, std::ostream* out) {
    *out << pace.name;
}

class Paces : public ScriptRun, public testing::WithParamInterface<Pace> {};

// Commands start once the first frame has run, and the run ends with the script.
TEST_P(Paces, LetTheFramesRunThatTheyAskFor) {
    quinbo_run::Outcome run = RunText(GetParam().script, {"--dump-state", "state.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Dump("state.json")["frame"].AsInt(), GetParam().frame);
}

// Each count includes the one frame that runs before the script. A second is 60 frames, so "wait
// 1" ends at 61, and 0.5 seconds, 2 frames and a wait of 0 end at 1 + 30 + 2 + 0 = 33. After quit
// neither the 50 frames nor the tap on a missing object happens, so the count stays 2 and no fault
// is reported.
INSTANTIATE_TEST_SUITE_P(
    Script, Paces,
    testing::Values(Pace{"Nothing", "", 1}, Pace{"Frames", "frames 10", 11},
                    Pace{"WaitOneSecond", "wait 1", 61},
                    Pace{"WaitsAndFramesAddUp", "wait 0.5\nframes 2\nwait 0", 33},
                    Pace{"QuitEndsTheRun", "frames 1\nquit\nframes 50\ntap NoSuchThing", 2}),
    [](const testing::TestParamInfo<Pace>& test) { return test.param.name; });

// A script that must fail, with the exit status and the message it must fail with.
struct Fault {
    const char* name;
    std::string script;
    // 2 when a line is malformed or names something the scene does not offer, 1 when a sound line
    // fails in its work, as the screenshot that cannot be written does.
    int status;
    // The line on standard error, after "quinbo: script test.qscript:".
    std::string line;
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

class Faults : public ScriptRun, public testing::WithParamInterface<Fault> {};

// Standard error is compared whole, so a second message of whatever origin fails the case too.
// This is why RunScript turns vibration off.
TEST_P(Faults, EndTheRunWithOneLineThatNamesTheLine) {
    quinbo_run::Outcome run = RunText(GetParam().script);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_EQ(run.err, "quinbo: script test.qscript:" + GetParam().line + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Script, Faults,
    testing::Values(
        Fault{
            "BadLine", "frames 1\n\nwait soon\n", 2,
            R"(3: wait: SECONDS must be a number of seconds from 0, got "soon" (usage: wait SECONDS))"},
        Fault{"NoSuchObject", "frames 2\ntap NoSuchThing\n", 2,
              R"(2: tap: no active object named "NoSuchThing")"},
        Fault{"NoSuchCopy", "tap marbleWhite 5\n", 2,
              R"(1: tap: only 5 active objects named "marbleWhite", no number 5)"},
        Fault{"HiddenObject", "tap ScoreSheetOverlay\n", 2,
              R"(1: tap: no active object named "ScoreSheetOverlay")"},
        Fault{"NoSuchButton", "press Bankk\n", 2, R"(1: press: no button named "Bankk")"},
        Fault{"NotAButton", "press GameManager\n", 2, R"(1: press: no button named "GameManager")"},
        Fault{"NoSuchSwitch", "switch Roll on\n", 2, R"(1: switch: no switch named "Roll")"},
        Fault{"NoSuchField", "type Roll Ann\n", 2, R"(1: type: no text field named "Roll")"},
        Fault{"NoSuchScrollView", "scroll Roll 5\n", 2,
              R"(1: scroll: no scroll view named "Roll")"},
        Fault{"ClickOnAHiddenObject", "click-object ScoreSheetClose\n", 2,
              R"(1: click-object: no active object named "ScoreSheetClose")"},
        Fault{"ScreenshotNowhere", "frames 1\nscreenshot no/such/folder/shot.png\n", 1,
              "2: screenshot: cannot write no/such/folder/shot.png"}),
    [](const testing::TestParamInfo<Fault>& test) { return test.param.name; });

// Where the game scene draws a control in the default 540 x 960 window, as a "click X Y" line.
std::string ClickOn(const char* name) {
    // The scene is built again inside the test with a store in memory, so the click points follow
    // the layout when it changes instead of being fixed numbers.
    MemoryStore store;
    SceneRunner runner(store, 1);
    runner.RegisterScene(GameSceneIndex, BuildGameScene);
    runner.LoadScene(GameSceneIndex);
    // The size must be that of the window the binary opens, or the clicks land beside the
    // controls. The name must belong to the scene, as the result is dereferenced at once. The
    // centre is then cut to whole pixels, 269.5 to 269.
    Vec2 centre = ResolveScreenRect(*runner.FindObject(name), 540, 960).Center();
    return "click " + std::to_string(static_cast<int>(centre.x)) + " " +
           std::to_string(static_cast<int>(centre.y)) + "\n";
}

// A click goes through the window's own event queue, as a mouse's would.
TEST_F(ScriptRun, ClicksInTheWindowPressTheControlsDrawnUnderThem) {
    // Bank is clicked before anything was thrown, which must bank nothing; the empty list of banks
    // in thrown.json shows it. The sheet's two clicks are then seen through the time scale, 0
    // while it is open and 1 again after.
    quinbo_run::Outcome run =
        RunText(ClickOn("Bank") + "frames 2\n" + ClickOn("Roll") + "wait 3\ndump thrown.json\n" +
                ClickOn("ScoreSheetOpen") + "frames 2\ndump sheet.json\n" +
                ClickOn("ScoreSheetClose") + "frames 2\ndump closed.json\n");
    ASSERT_EQ(run.status, 0) << run.err;
    JsonValue thrown = Dump("thrown.json");
    EXPECT_EQ(thrown["match"]["throwCount"].AsInt(), 1);
    EXPECT_TRUE(thrown["banks"].AsArray().empty());
    EXPECT_EQ(Dump("sheet.json")["timeScale"].AsNumber(), 0.0);
    EXPECT_EQ(Dump("closed.json")["timeScale"].AsNumber(), 1.0);
}

// The game's sheet fits inside its viewport, so a scroll either way leaves it as drawn: the clamp
// holds in the real window as it does under a finger.
TEST_F(ScriptRun, AScrollOfTheSheetThatFitsItsViewportLeavesItAsDrawn) {
    quinbo_run::Outcome run = RunText(
        "press ScoreSheetOpen\n"
        // Past the moment that the press shows on the button.
        "frames 10\n"
        "screenshot top.png\n"
        "scroll ScoreSheetViewport 300\n"
        "frames 1\n"
        "screenshot down.png\n"
        "scroll ScoreSheetViewport -300\n"
        "frames 1\n"
        "screenshot up.png\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::string top = quinbo_run::ReadFile(folder.GetPath() / "top.png");
    // Without this, three screenshots that all read as empty would count as equal.
    ASSERT_FALSE(top.empty());
    // The comparison is made inside EXPECT_TRUE so that a failure does not print two whole images.
    EXPECT_TRUE(quinbo_run::ReadFile(folder.GetPath() / "down.png") == top);
    EXPECT_TRUE(quinbo_run::ReadFile(folder.GetPath() / "up.png") == top);
}

TEST_F(ScriptRun, AScreenshotIsAPngOfTheWholeWindow) {
    quinbo_run::Outcome run = RunText("press Roll\nwait 2\nscreenshot shot.png\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::string png = quinbo_run::ReadFile(folder.GetPath() / "shot.png");
    // A PNG starts with 8 bytes of signature, then the length and type of its first chunk, 4 bytes
    // each, then the width at byte 16 and the height at byte 20. 24 bytes are therefore needed for
    // the reads below.
    ASSERT_GT(png.size(), 24u);
    // The signature's first byte is not a letter, so the name starts at byte 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Each byte goes through unsigned char, as a plain char of 0x80 or more could be negative and
    // spoil the sum. A height of 960 is stored as 00 00 03 C0: 3 * 256 + 192.
    auto bigEndian = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) |
               (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) |
               static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(bigEndian(16), 540u);
    EXPECT_EQ(bigEndian(20), 960u);
}

// The first line is valid and the second is not. The absent preferences file shows that the script
// is checked as a whole before the game opens its store, so Roll is never pressed.
TEST_F(ScriptRun, ABadLineStopsTheRunBeforeAnythingStarts) {
    quinbo_run::Outcome run = RunText("press Roll\njump\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "quinbo: script test.qscript:2: unknown command \"jump\"\n");
    EXPECT_FALSE(std::filesystem::exists(folder.GetPath() / "prefs.sqlite"));
}

// A script that cannot be read ends with the same status as a faulty one, but the message has no
// line number.
TEST_F(ScriptRun, AMissingScriptFileIsOneLine) {
    quinbo_run::Outcome run = RunScript("absent.qscript");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "quinbo: script absent.qscript: cannot read it: No such file or directory\n");
}

// Buttons and switches ignore a finger as they would on the screen, and the run goes on.
TEST_F(ScriptRun, IgnoredInputsAreNoFaults) {
    // The text after each # is part of the script and shows that a line may end in a comment.
    quinbo_run::Outcome run = RunText(
        "press Bank  # nothing selected yet\n"
        "press ScoreSheetClose  # the sheet is not open\n"
        "dump state.json\n");
    ASSERT_EQ(run.status, 0) << run.err;
    JsonValue state = Dump("state.json");
    EXPECT_TRUE(state["banks"].AsArray().empty());
    EXPECT_EQ(state["timeScale"].AsNumber(), 1.0);
}

TEST_F(ScriptRun, SwitchesAndPanelsAnswerTheScriptAsTheyWouldAFinger) {
    // No frames are asked for between a press and its dump, so the effects must already show when
    // the next line runs.
    quinbo_run::Outcome run = RunText(
        "switch MusicSwitch off\n"
        "press ScoreSheetOpen\n"
        "dump open.json\n"
        "press ScoreSheetClose\n"
        "dump closed.json\n");
    ASSERT_EQ(run.status, 0) << run.err;
    JsonValue open = Dump("open.json");
    EXPECT_EQ(open["preferences"]["MusicOn"].AsInt(), 0);
    // The neighbouring preference is read as well, to show that the switch changed only its own.
    EXPECT_EQ(open["preferences"]["SfxOn"].AsInt(), 1);
    EXPECT_EQ(open["timeScale"].AsNumber(), 0.0);
    // The open sheet stops the game's time and lowers the sound to a quarter; closing it must
    // bring both back to 1.
    EXPECT_EQ(open["masterVolume"].AsNumber(), 0.25);
    JsonValue closed = Dump("closed.json");
    EXPECT_EQ(closed["timeScale"].AsNumber(), 1.0);
    EXPECT_EQ(closed["masterVolume"].AsNumber(), 1.0);
}

}  // namespace
