// The script's scroll and click-object commands on a real scene, with the window stood in for by
// a recorder of clicks: a scroll moves the named view within its content, and a click lands where
// the object is drawn; a name that reaches nothing ends the run with one line.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/drivers/Script.h"
#include "app/drivers/ScriptRunner.h"
#include "app/loop/CommandLine.h"
#include "app/loop/PlayerInput.h"
#include "app/observers/BankLog.h"
#include "app/observers/StateDump.h"
#include "host/scene/SceneRunner.h"
#include "host/view/ScreenRectResolver.h"
#include "platform/Camera.h"
#include "platform/SceneObject.h"
#include "support/MemoryStore.h"
#include "support/ScrollColumn.h"

namespace {

// The window size that the script runner is told and that the expected click positions are worked
// out from; both must use the same one.
constexpr ScreenSize Screen{540, 960};
// Six rows of 100 under a viewport 400 high: the content scrolls by 200 at most.
constexpr float MaxScroll = 200.0f;

// Builds one small scene for each test and runs scripts against it. Clicks, the error text and the
// exit status are kept in members, so a test reads them after Run returns.
class ScriptRunnerTest : public testing::Test {
protected:
    ScriptRunnerTest() {
        runner.RegisterScene(0, [this](SceneHost& host) {
            // The pointer to the view is kept for the tests to hide it or read its position. The
            // content is 6 times 100 high and the viewport 400, which leaves 200 to scroll.
            view = &BuildScrollColumn(host, 400.0f, 6, 100.0f, [](SceneObject&, int) {});
            ScreenRect& corner = host.CreateObject("Corner").AddComponent<ScreenRect>();
            corner.anchor = {1.0f, 0.0f};
            corner.offset = {-100.0f, 150.0f};
            host.CreateObject("Eye").AddComponent<Camera>();
            host.CreateObject("Marker").SetPosition({0.0f, 0.0f, 10.0f});
            // Two objects share a name on purpose. A script picks one by a number counted from 0,
            // so this second one is Marker 1.
            host.CreateObject("Marker").SetPosition({2.0f, 1.0f, 10.0f});
            // The camera looks towards positive z, as the first marker straight ahead of it shows,
            // so this object exists and is active but cannot be seen.
            host.CreateObject("Behind").SetPosition({0.0f, 0.0f, -10.0f});
        });
        runner.LoadScene(0);
        // The scene goes through one frame before a script's first command reaches it.
        runner.RunFrame(1.0f / 60.0f);
    }

    // How a run of the script ended.
    enum class Ending { Running, Done, Failed };

    // Runs the script to its end, a frame between each command's turn; how it ended.
    Ending Run(const std::string& text) {
        Result<Script> script = Script::Parse(text);
        // Not the fatal form, which returns without a value and so does not compile in a method
        // that returns an Ending.
        EXPECT_TRUE(script.IsOk()) << script.GetFault().message;
        // Only clicks at a pixel are recorded. The other window actions do nothing, and the
        // callback that takes a path reports success without writing a file.
        ScriptRunner scripted(
            script.Value(), "test.qscript", runner, input, dump,
            [](const std::filesystem::path&) { return Outcome::Success(); },
            ScriptRunner::Window{.clickAtPoint = [](int, int) {},
                                 .clickAtPixel = [this](Vec2 pixel) { clicks.push_back(pixel); },
                                 .pressKey = [](KeyName) {},
                                 .drawableSize = [] { return Screen; }});
        Ending ending = Ending::Running;
        // Ten turns are the limit. A script that needs more leaves the ending at Running, which
        // fails a test that expects Done or Failed instead of looping forever.
        for (int frame = 0; frame < 10 && ending == Ending::Running; ++frame) {
            const Result<ScriptRunner::Progress> progress = scripted.RunDue();
            if (!progress.IsOk()) {
                ending = Ending::Failed;
                error = progress.GetFault().message;
                // The status comes from the same function for every fault, so the tests check the
                // number a process would derive from it.
                exitStatus = ExitStatusOf(progress.GetFault());
            } else if (progress.Value() == ScriptRunner::Progress::Done) {
                ending = Ending::Done;
            }
            // A frame also follows the turn that ended the script, so the tests look at the scene
            // after the last command has had a frame to take effect.
            runner.RunFrame(1.0f / 60.0f);
        }
        return ending;
    }

    MemoryStore store;
    // Members are built in the order they are declared: store must stand before runner, and runner
    // and banks before input and dump, which are constructed from them.
    SceneRunner runner{store, 1};
    BankLog banks;
    PlayerInput input{runner, banks};
    StateDump dump{runner, store, banks};
    ScrollView* view = nullptr;
    std::vector<Vec2> clicks;
    std::string error;
    int exitStatus = 0;
};

struct ScrollCase {
    const char* name;
    std::string script;
    float scrollY;
};

void PrintTo(const ScrollCase& scroll, std::ostream* out) {
    *out << scroll.name;
}

// The scene fixture is a plain test fixture, so the parameter comes in through the separate
// WithParamInterface base.
class ScrollCases : public ScriptRunnerTest, public testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollCases, MoveTheViewWithinItsContent) {
    ASSERT_EQ(Run(GetParam().script), Ending::Done) << error;
    EXPECT_FLOAT_EQ(view->scrollY, GetParam().scrollY);
}

// A positive amount moves down and amounts add up: 150 then -50 gives 100. The sum is held within
// the content: 150 and 120 would be 270 but stop at 200, and 150 less 1000 stops at 0.
INSTANTIATE_TEST_SUITE_P(
    Script, ScrollCases,
    testing::Values(ScrollCase{"Down", "scroll Viewport 150", 150.0f},
                    ScrollCase{"DownAndBackUp", "scroll Viewport 150\nscroll Viewport -50", 100.0f},
                    ScrollCase{"NoFurtherThanTheContentsBottom",
                               "scroll Viewport 150\nscroll Viewport 120", MaxScroll},
                    ScrollCase{"NoHigherThanTheTop", "scroll Viewport 150\nscroll Viewport -1000",
                               0.0f}),
    [](const testing::TestParamInfo<ScrollCase>& test) { return test.param.name; });

// As under a finger, a hidden view does not move, and the run goes on.
TEST_F(ScriptRunnerTest, AHiddenViewStaysPut) {
    // The view is hidden but still exists, so the command finds it by name and ends as Done, where
    // an unknown name would fail the run.
    view->GetObject().SetActive(false);
    ASSERT_EQ(Run("scroll Viewport 150"), Ending::Done) << error;
    EXPECT_EQ(view->scrollY, 0.0f);
}

TEST_F(ScriptRunnerTest, AClickOnAScreenObjectLandsInTheMiddleOfItsRectangle) {
    ASSERT_EQ(Run("click-object Corner"), Ending::Done) << error;
    // Fatal, because the lines below index the list of clicks.
    ASSERT_EQ(clicks.size(), 1u);
    Vec2 centre =
        ResolveScreenRect(*runner.FindObject("Corner"), Screen.width, Screen.height).Center();
    EXPECT_FLOAT_EQ(clicks[0].x, centre.x);
    EXPECT_FLOAT_EQ(clicks[0].y, centre.y);
}

TEST_F(ScriptRunnerTest, AClickOnAWorldObjectLandsWhereTheCameraSeesIt) {
    ASSERT_EQ(Run("click-object Marker\nclick-object Marker 1"), Ending::Done) << error;
    ASSERT_EQ(clicks.size(), 2u);
    // Straight ahead of the camera: the middle of the window.
    EXPECT_NEAR(clicks[0].x, Screen.width / 2.0f, 0.5f);
    EXPECT_NEAR(clicks[0].y, Screen.height / 2.0f, 0.5f);
    // Right of and above it, as the camera sees the second marker.
    EXPECT_GT(clicks[1].x, clicks[0].x + 10.0f);
    // Pixel rows count downwards, so the marker that is higher in the world has the smaller y.
    EXPECT_LT(clicks[1].y, clicks[0].y - 10.0f);
}

// A script that must fail. The error field starts at the script's line number, since the test puts
// the common "script test.qscript:" in front of it.
struct Fault {
    const char* name;
    std::string script;
    int exitStatus;
    std::string error;
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

class Faults : public ScriptRunnerTest, public testing::WithParamInterface<Fault> {};

TEST_P(Faults, EndTheRunWithOneLineAndNoClick) {
    EXPECT_EQ(Run(GetParam().script), Ending::Failed);
    EXPECT_EQ(exitStatus, GetParam().exitStatus);
    EXPECT_EQ(error, "script test.qscript:" + GetParam().error);
    // A command that fails must not have clicked first, or a wrong name could still press
    // something.
    EXPECT_TRUE(clicks.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Script, Faults,
    testing::Values(Fault{"ScrollOfNoSuchObject", "scroll Nowhere 5", 2,
                          R"(1: scroll: no scroll view named "Nowhere")"},
                    Fault{"ScrollOfAnObjectThatDoesNotScroll", "frames 1\nscroll Row0 5", 2,
                          R"(2: scroll: no scroll view named "Row0")"},
                    Fault{"ClickOnNoSuchObject", "click-object Nowhere", 2,
                          R"(1: click-object: no active object named "Nowhere")"},
                    Fault{"ClickOnNoSuchCopy", "click-object Marker 2", 2,
                          R"(1: click-object: only 2 active objects named "Marker", no number 2)"},
                    Fault{"ClickBehindTheCamera", "click-object Behind", 1,
                          R"(1: click-object: "Behind" is not in the window)"}),
    [](const testing::TestParamInfo<Fault>& test) { return test.param.name; });

}  // namespace
