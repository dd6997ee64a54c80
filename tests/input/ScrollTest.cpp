// Scrolling on the screen layer: the clamp, how a press becomes a tap or a drag, and a viewport of
// buttons on a real scene host that scrolls, stops at its ends and is tapped where it is drawn.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "host/input/PointerGesture.h"
#include "host/input/ScreenControls.h"
#include "host/input/ScreenScroll.h"
#include "host/scene/SceneRunner.h"
#include "platform/Button.h"
#include "platform/SceneObject.h"
#include "platform/ScrollView.h"
#include "support/MemoryStore.h"
#include "support/ScrollColumn.h"

namespace {

// One reference unit is one pixel at this size.
constexpr ScreenSize Reference{1080, 1920};
constexpr int Rows = 10;
constexpr float RowHeight = 100.0f;
constexpr float ViewportHeight = 400.0f;
// The viewport is centred: its pixels run from y 760 to 1160.
constexpr float ViewportTop = 760.0f;
constexpr Vec2 InViewport{540.0f, 900.0f};

TEST(ClampScrollTest, KeepsTheScrollBetweenTheTopAndTheContentsBottom) {
    EXPECT_FLOAT_EQ(ClampScroll(-5.0f, 1000.0f, 400.0f), 0.0f);
    EXPECT_FLOAT_EQ(ClampScroll(300.0f, 1000.0f, 400.0f), 300.0f);
    EXPECT_FLOAT_EQ(ClampScroll(700.0f, 1000.0f, 400.0f), 600.0f);
    EXPECT_FLOAT_EQ(ClampScroll(50.0f, 300.0f, 400.0f), 0.0f);
}

TEST(PointerGestureTest, APressReleasedWithinTheSlopIsATapWhereItWentDown) {
    PointerGesture gesture;
    gesture.Press({100, 200});
    EXPECT_FALSE(gesture.Move({103, 204}).has_value());
    std::optional<Vec2> tap = gesture.Release();
    ASSERT_TRUE(tap.has_value());
    EXPECT_EQ(*tap, (Vec2{100, 200}));
}

TEST(PointerGestureTest, APressThatMovesFurtherScrollsByEachMoveAndIsNoTap) {
    PointerGesture gesture;
    EXPECT_FALSE(gesture.Move({100, 100}).has_value());
    gesture.Press({100, 200});
    EXPECT_FLOAT_EQ(gesture.Move({100, 170}).value_or(0.0f), 30.0f);
    EXPECT_FLOAT_EQ(gesture.Move({100, 160}).value_or(0.0f), 10.0f);
    EXPECT_FLOAT_EQ(gesture.Move({100, 180}).value_or(0.0f), -20.0f);
    EXPECT_FALSE(gesture.Release().has_value());
    EXPECT_FALSE(gesture.Move({100, 100}).has_value());
}

class ScrollViewportTest : public testing::Test {
protected:
    // A centred 400 × 400 viewport over a column of ten 100-unit-high buttons.
    ScrollViewportTest() {
        runner.RegisterScene(0, [this](SceneHost& host) {
            view = &BuildScrollColumn(
                host, ViewportHeight, Rows, RowHeight, [this](SceneObject& row, int i) {
                    row.AddComponent<Button>().onClick = [this, i] { ++presses[i]; };
                });
        });
        runner.LoadScene(0);
        runner.RunFrame(1.0f / 60.0f);
    }

    MemoryStore store;
    SceneRunner runner{store, 1};
    ScreenScroll scroll{runner};
    ScreenControls controls{runner};
    ScrollView* view = nullptr;
    std::array<int, Rows> presses{};
};

TEST_F(ScrollViewportTest, ScrollsByTheMovementAndStopsAtBothEndsOfTheContent) {
    ASSERT_TRUE(scroll.ScrollAt(InViewport, 250.0f, Reference));
    EXPECT_FLOAT_EQ(view->scrollY, 250.0f);
    ASSERT_TRUE(scroll.ScrollAt(InViewport, 1000.0f, Reference));
    EXPECT_FLOAT_EQ(view->scrollY, Rows * RowHeight - ViewportHeight);
    ASSERT_TRUE(scroll.ScrollAt(InViewport, -2000.0f, Reference));
    EXPECT_FLOAT_EQ(view->scrollY, 0.0f);
}

TEST_F(ScrollViewportTest, AMovementBesideTheViewportScrollsNothing) {
    EXPECT_FALSE(scroll.ScrollAt({540.0f, ViewportTop - 10.0f}, 250.0f, Reference));
    EXPECT_FALSE(scroll.ScrollAt({200.0f, 900.0f}, 250.0f, Reference));
    EXPECT_FLOAT_EQ(view->scrollY, 0.0f);
}

TEST_F(ScrollViewportTest, ATapHitsTheRowDrawnThereAndNoneOutsideTheViewport) {
    ASSERT_TRUE(scroll.ScrollAt(InViewport, 250.0f, Reference));

    // Raised by 250, row 3 covers 810 to 910.
    EXPECT_TRUE(controls.TapAt({540.0f, 850.0f}, Reference));
    // Row 1 lies just above the viewport now, where it is not drawn.
    EXPECT_FALSE(controls.TapAt({540.0f, ViewportTop - 60.0f}, Reference));

    std::array<int, Rows> expected{};
    expected[3] = 1;
    EXPECT_EQ(presses, expected);
}

}  // namespace
