// A viewport drawn by the real renderer into a headless window: scrolling moves its rows, and a
// row scrolled past the viewport's edge is cut off there.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "host/render/Renderer.h"
#include "host/render/Screenshot.h"
#include "host/scene/SceneRunner.h"
#include "host/window/SdlWindow.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/ScrollView.h"
#include "support/MemoryStore.h"
#include "support/ScrollColumn.h"

namespace {

constexpr int Width = 540;
constexpr int Height = 960;
constexpr Color Red{255, 0, 0, 255};
constexpr Color Blue{0, 0, 255, 255};
// At half the reference scale the 400-unit viewport covers pixels 380 to 580 down the middle.
constexpr int ViewportTopPixel = 380;
constexpr float RowHeight = 100.0f;

class RenderScrollTest : public testing::Test {
protected:
    // Six rows, red and blue by turns, the first at the top of the viewport.
    void SetUp() override {
        ASSERT_TRUE(window.IsOk()) << window.GetFault().message;
        renderer.emplace();
        runner.RegisterScene(0, [this](SceneHost& host) {
            view = &BuildScrollColumn(host, 400.0f, 6, RowHeight, [](SceneObject& row, int i) {
                row.AddComponent<Image>(Sprite{}, i % 2 == 0 ? Red : Blue);
            });
        });
        ASSERT_TRUE(runner.LoadScene(0));
        runner.RunFrame(1.0f / 60.0f);
    }

    RgbaImage DrawFrame() {
        renderer->Draw(runner.GetObjects(), Width, Height);
        return ReadBackBuffer(Width, Height);
    }

    static std::array<std::uint8_t, 3> At(const RgbaImage& image, int x, int y) {
        const std::uint8_t* p = image.At(x, y);
        return {p[0], p[1], p[2]};
    }

    WindowSettings settings{"Quinbo", Width, Height, true};
    Result<SdlWindow> window = SdlWindow::Open(settings);
    std::optional<Renderer> renderer;
    MemoryStore store;
    SceneRunner runner{store, 1};
    ScrollView* view = nullptr;
};

TEST_F(RenderScrollTest, ScrollingMovesTheRowsUpAndCutsThemAtTheViewportsTop) {
    constexpr std::array<std::uint8_t, 3> red{255, 0, 0};
    constexpr std::array<std::uint8_t, 3> blue{0, 0, 255};
    constexpr std::array<std::uint8_t, 3> black{0, 0, 0};
    const int firstRow = ViewportTopPixel + 25;
    const int aboveViewport = ViewportTopPixel - 25;

    RgbaImage before = DrawFrame();
    EXPECT_EQ(At(before, Width / 2, firstRow), red);
    EXPECT_EQ(At(before, Width / 2, aboveViewport), black);

    view->scrollY = RowHeight;
    RgbaImage after = DrawFrame();
    EXPECT_EQ(At(after, Width / 2, firstRow), blue);
    EXPECT_EQ(At(after, Width / 2, aboveViewport), black);
}

}  // namespace
