// The frame-rate overlay: its average in real time, its text, and the size of its line on the
// screen, drawn through a real overlay pass.
#include <gtest/gtest.h>

#include <string>

#include "host/overlay/OverlayPass.h"
#include "host/scene/SceneRunner.h"
#include "platform/Clock.h"
#include "platform/SceneObject.h"
#include "scenes/FPSDisplay.h"
#include "support/MemoryStore.h"

namespace {

// The frame-rate display is driven through whole frames by a scene runner, and an overlay pass
// collects what it draws, so the tests check the label that would reach the screen. Each test
// starts with an average of exactly zero, because the fixture runs one frame of no time first.
// RunFrames moves the average and Draw reads the line back, and the two are independent: drawing
// twice without a frame between shows the same average.
constexpr float Frame = 1.0f / 60.0f;

class FPSDisplayTest : public testing::Test {
protected:
    // A frame of no time begins the display without moving its average.
    FPSDisplayTest() : display(runner.CreateObject("FPS").AddComponent<FPSDisplay>()) {
        runner.RunFrame(0.0f);
    }

    // The default length is one sixtieth of a second; a test of another rate passes its own, such
    // as 0.05 for 20 frames a second.
    void RunFrames(int frames, float seconds = Frame) {
        for (int i = 0; i < frames; ++i) {
            runner.RunFrame(seconds);
        }
    }

    // EXPECT_EQ only records a wrong count and carries on, so with no label at all it is at(0)
    // that ends the test. The reference points into the pass, so read it before the next Draw.
    const OverlayLabel& Draw(int width = 1080, int height = 1920) {
        pass.Run(runner, width, height);
        EXPECT_EQ(pass.GetLabels().size(), 1u);
        return pass.GetLabels().at(0);
    }

    // Members are built in this order: the runner takes the store, and the display is made from
    // the runner, so neither may move above what it needs.
    MemoryStore store;
    SceneRunner runner{store, 1};
    FPSDisplay& display;
    OverlayPass pass;
};

TEST_F(FPSDisplayTest, AtASteadySixtyFramesASecondTheAverageConvergesOnSixteenPointSevenMs) {
    RunFrames(1);
    // The first frame closes a tenth of the gap from zero: 16.67 ms * 0.1 = 1.67 ms, shown as 1.7
    // ms and 600 fps.
    EXPECT_FLOAT_EQ(display.deltaTime, Frame * 0.1f);
    EXPECT_EQ(Draw().text, "1.7 ms (600 fps)");
    RunFrames(10);
    // If every frame closes a tenth of the gap, 11 frames reach 1 - 0.9^11 = 0.686 of the frame
    // time, just under this bound.
    EXPECT_LT(display.deltaTime, Frame * 0.7f) << "the average climbs over tens of frames";
    RunFrames(100);
    EXPECT_NEAR(display.deltaTime, Frame, Frame * 1e-3f);
    EXPECT_EQ(Draw().text, "16.7 ms (60 fps)");
}

TEST_F(FPSDisplayTest, ThePausedGameStillMovesTheAverageWithTheRealFrameTime) {
    runner.GetClock().SetTimeScale(0.0f);
    RunFrames(200, 0.05f);
    EXPECT_NEAR(display.deltaTime, 0.05f, 1e-6f);
    EXPECT_EQ(Draw().text, "50.0 ms (20 fps)");
}

TEST_F(FPSDisplayTest, TheLineIsWhiteInTheTopLeftCornerSizedByTheScreenHeight) {
    struct Case {
        int width;
        int height;
        int fontSize;
        int lineHeight;
    };
    for (const Case& c : {Case{1080, 1920, 57, 38}, Case{540, 960, 28, 19}}) {
        const OverlayLabel& label = Draw(c.width, c.height);
        // The expected sizes are 3% and 2% of the height with the fraction dropped: 1920 gives
        // 57.6 and 38.4, so 57 and 38.
        EXPECT_EQ(label.style.fontSize, c.fontSize) << c.height;
        EXPECT_EQ(label.rect, (OverlayRect{0, 0, c.width, c.lineHeight})) << c.height;
        EXPECT_EQ(label.style.alignment, TextStyle::Alignment::UpperLeft);
        EXPECT_EQ(label.style.color, (Color{255, 255, 255, 255}));
    }
}

TEST_F(FPSDisplayTest, TheTextShowsMillisecondsToOneDecimalAndWholeFramesASecond) {
    struct Case {
        float deltaTime;
        const char* text;
    };
    for (const Case& c : {Case{1.0f / 60.0f, "16.7 ms (60 fps)"}, Case{0.02f, "20.0 ms (50 fps)"},
                          Case{1.0f / 144.0f, "6.9 ms (144 fps)"}, Case{0.25f, "250.0 ms (4 fps)"},
                          Case{0.0015f, "1.5 ms (667 fps)"}}) {
        // Set directly, with no frame run before the draw, so the text shows exactly this value.
        // For 0.0015 the rate is 666.7, which must round up to 667.
        display.deltaTime = c.deltaTime;
        EXPECT_EQ(Draw().text, c.text);
    }
}

TEST_F(FPSDisplayTest, BeforeAnyFrameIsAveragedTheLineReadsZeroInsteadOfAnInfiniteRate) {
    ASSERT_EQ(display.deltaTime, 0.0f);
    EXPECT_EQ(Draw().text, "0.0 ms (0 fps)");
}

}  // namespace
