// A long screen label drawn by the real renderer into a headless window: wrapped, its ink stays in
// its rectangle on several lines, centred in it; unwrapped, the same text runs out of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "host/render/Renderer.h"
#include "host/render/Screenshot.h"
#include "host/scene/SceneRunner.h"
#include "host/view/ScreenRectResolver.h"
#include "host/window/SdlWindow.h"
#include "platform/SceneObject.h"
#include "platform/ScreenRect.h"
#include "platform/TextLabel.h"
#include "support/MemoryStore.h"

namespace {

// The window, the draw call, the read back and ResolveScreenRect are all given this one size, so
// that ink and rectangle are compared in the same pixels.
constexpr int Width = 540;
constexpr int Height = 960;
constexpr const char* LongText =
    "Keep any dice on the stands between throws, then bank the throw in a free category";

// Where the ink of a frame lies: its bounds and how many bands of rows it makes.
struct Ink {
    // The bounds start inside out, so the first inked pixel sets all four. A frame without ink
    // keeps right at -1, which the test checks before it uses the bounds.
    int left = Width;
    int top = Height;
    int right = -1;
    int bottom = -1;
    int bands = 0;
};

Ink FindInk(const RgbaImage& image) {
    Ink ink;
    bool inBand = false;
    for (int y = 0; y < image.height; ++y) {
        bool any = false;
        for (int x = 0; x < image.width; ++x) {
            // Red alone is enough because the label is white. The background's red has to stay at
            // 128 or below, or it would count as ink too.
            if (image.At(x, y)[0] > 128) {
                any = true;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
        // A band is counted at its first inked row, when the row above was blank or there is none.
        // Ink on rows 10 to 20 and 30 to 40 gives 2.
        ink.bands += any && !inBand ? 1 : 0;
        inBand = any;
    }
    return ink;
}

class RenderTextWrapTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // A fatal failure here ends SetUp and gtest then skips the test body, so the renderer is
        // built only once the window is open.
        ASSERT_TRUE(window.IsOk()) << window.GetFault().message;
        renderer.emplace();
        runner.RegisterScene(0, [this](SceneHost& host) {
            SceneObject& object = host.CreateObject("Rules");
            object.AddComponent<ScreenRect>().size = {640.0f, 700.0f};
            label = &object.AddComponent<TextLabel>(LongText, 56.0f, Color{255, 255, 255, 255});
            label->onScreen = true;
            label->wrap = GetParam();
        });
        ASSERT_TRUE(runner.LoadScene(0));
        runner.RunFrame(1.0f / 60.0f);
    }

    // Members are built in this order and destroyed in reverse: settings must come before window
    // and store before runner, which take them when built, and the renderer is gone before its
    // window.
    WindowSettings settings{"Quinbo", Width, Height, true};
    Result<SdlWindow> window = SdlWindow::Open(settings);
    std::optional<Renderer> renderer;
    MemoryStore store;
    SceneRunner runner{store, 1};
    TextLabel* label = nullptr;
};

TEST_P(RenderTextWrapTest, ALongLabelStaysInItsRectangleOnlyWhenItWraps) {
    renderer->Draw(runner.GetObjects(), Width, Height);
    Ink ink = FindInk(ReadBackBuffer(Width, Height));
    PixelRect rect = ResolveScreenRect(label->GetObject(), Width, Height);
    ASSERT_GE(ink.right, 0) << "nothing drawn";
    const float left = static_cast<float>(ink.left);
    const float right = static_cast<float>(ink.right);
    const float top = static_cast<float>(ink.top);
    const float bottom = static_cast<float>(ink.bottom);
    bool inside = left >= rect.x && right <= rect.x + rect.width && top >= rect.y &&
                  bottom <= rect.y + rect.height;
    // Ink is found only within the frame, so the unwrapped text can leave the rectangle only where
    // that ends short of the frame. The single band shows that the text was not broken.
    if (!GetParam()) {
        EXPECT_FALSE(inside);
        EXPECT_EQ(ink.bands, 1);
        return;
    }
    EXPECT_TRUE(inside) << "ink " << ink.left << "," << ink.top << " to " << ink.right << ","
                        << ink.bottom;
    EXPECT_GE(ink.bands, 3);
    // The block is centred in its rectangle, give or take a glyph's bearings.
    Vec2 centre = rect.Center();
    EXPECT_NEAR((top + bottom) / 2.0f, centre.y, 15.0f);
    EXPECT_NEAR((left + right) / 2.0f, centre.x, 15.0f);
}

// Bool() runs the test with false and with true, and the generator turns these into the readable
// suffixes Unwrapped and Wrapped.
INSTANTIATE_TEST_SUITE_P(Label, RenderTextWrapTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& test) {
                             return test.param ? std::string("Wrapped") : std::string("Unwrapped");
                         });

}  // namespace
