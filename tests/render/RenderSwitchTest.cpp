// The music, sound and vibration switches of the match as drawn: off, each is struck through from
// its top left to its bottom right, and the rest of its icon is dimmed as before.
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "RenderFixture.h"
#include "host/view/ScreenRectResolver.h"
#include "platform/Switch.h"

namespace {

using RenderSwitch = RenderFixture;

float Luminance(const std::array<float, 3>& color) {
    return 0.299f * color[0] + 0.587f * color[1] + 0.114f * color[2];
}

TEST_F(RenderSwitch, AnOffSwitchIsStruckThroughAndOtherwiseDimmed) {
    for (std::string_view name : {"MusicSwitch", "SfxSwitch", "VibrateSwitch"}) {
        SCOPED_TRACE(name);
        Switch& toggle = *runner.FindObject(name)->GetComponent<Switch>();
        const PixelRect rect = ResolveScreenRect(toggle.GetObject(), Width, Height);
        // On the bar, in the upper left of the round icon, where no switch's picture is; and
        // beside the bar, on the other diagonal.
        const Vec2 onTheBar{rect.x + rect.width * 0.3f, rect.y + rect.height * 0.3f};
        const Vec2 besideIt{rect.x + rect.width * 0.72f, rect.y + rect.height * 0.28f};
        toggle.SetIsOn(true);
        const RgbaImage on = DrawFrame();
        toggle.SetIsOn(false);
        const RgbaImage off = DrawFrame();

        EXPECT_GT(Luminance(MeanColor(off, onTheBar, 1)), 200.0f);
        EXPECT_LT(Luminance(MeanColor(on, onTheBar, 1)), 150.0f);
        EXPECT_LT(Luminance(MeanColor(off, besideIt, 1)), Luminance(MeanColor(on, besideIt, 1)));
    }
}

}  // namespace
