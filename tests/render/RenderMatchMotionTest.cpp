// The match as it moves: a pressed button answers the finger for a moment and then looks as
// before, and no frame of a short scripted turn sequence comes out blank.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "RenderFixture.h"
#include "host/input/ScreenControls.h"
#include "host/input/TapInput.h"
#include "host/view/ScreenRectResolver.h"

namespace {

using RenderMatchMotion = RenderFixture;

struct PressCase {
    const char* name;
    Button* button;
    float timeScale;
    bool shows;
};

// A paused game still shows presses (the panels' buttons work while the clock stands still); a
// greyed button (Bank before any choice) takes the finger but does nothing, so it shows no press.
TEST_F(RenderMatchMotion, APressedButtonLooksDifferentForAMomentThenAsBefore) {
    Button& roll = *Game().rollBtn;
    Button& bank = *Game().bankBtn;
    const PressCase cases[] = {
        {"live", &roll, 1.0f, true},
        {"paused", &roll, 0.0f, true},
        {"greyed", &bank, 1.0f, false},
    };
    int presses = 0;
    // The press should change nothing but the look, so the dice stay where they are.
    roll.onClick = [&presses] { ++presses; };
    bank.onClick = [&presses] { ++presses; };
    ScreenControls controls(runner);
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        PixelRect rect = ResolveScreenRect(c.button->GetObject(), Width, Height);
        Vec2 face{rect.x + rect.width * 0.15f, rect.y + rect.height * 0.6f};
        runner.GetClock().SetTimeScale(c.timeScale);
        RunSeconds(0.5f);
        std::array<float, 3> before = MeanColor(DrawFrame(), face, 3);
        ASSERT_TRUE(controls.TapAt(rect.Center(), {Width, Height}));
        std::array<float, 3> pressed = MeanColor(DrawFrame(), face, 3);
        RunSeconds(0.25f);
        std::array<float, 3> after = MeanColor(DrawFrame(), face, 3);

        if (c.shows) {
            EXPECT_GT(ColorDistance(before, pressed), 25.0f);
        } else {
            EXPECT_LT(ColorDistance(before, pressed), 1.0f);
        }
        EXPECT_LT(ColorDistance(before, after), 1.0f);
    }
    EXPECT_EQ(presses, 2);
}

// Two players: a throw in the air and at rest, a choice, a bank with its announcement, three
// throws with the prompt, and a five of a kind's celebration. QUINBO_RENDER_SHOTS keeps the
// frames as PNGs for a look.
TEST_F(RenderMatchMotion, NoFrameOfAScriptedTurnSequenceIsBlank) {
    const char* folder = std::getenv("QUINBO_RENDER_SHOTS");
    int shots = 0;
    auto check = [&](const std::string& moment) {
        SCOPED_TRACE(moment);
        RgbaImage frame = DrawFrameWithParticles();
        EXPECT_GT(LuminanceVariance(frame), 200.0f);
        if (folder != nullptr) {
            EXPECT_TRUE(renderer
                            ->SaveScreenshot(std::filesystem::path(folder) /
                                                 ("quinbo-match-" + std::to_string(++shots) + "-" +
                                                  moment + ".png"),
                                             Width, Height)
                            .IsOk());
        }
    };
    TapInput taps(runner);
    taps.SetScreenSize({Width, Height});
    check("start");

    ASSERT_TRUE(Game().rollBtn->Press());
    RunSeconds(0.3f);
    check("throw");
    RunSeconds(3.0f);
    check("rest");
    ASSERT_EQ(taps.TapObject(*runner.FindObject("chance")).outcome, TapResult::Outcome::Tapped);
    runner.RunFrame(1.0f / 60.0f);
    check("selected");
    ASSERT_TRUE(Game().bankBtn->Press());
    RunSeconds(0.3f);
    check("announcement");
    RunSeconds(1.0f);
    check("next-wall");
    RunSeconds(2.5f);

    for (int roll = 0; roll < 3; ++roll) {
        ASSERT_TRUE(ThrowUntilRest()) << "throw " << roll + 1;
    }
    RunSeconds(2.5f);
    check("prompt");
    Game().QuinboHasBeenRole();
    RunSeconds(0.3f);
    check("celebration");
    RunSeconds(1.5f);
    check("celebration-late");
}

}  // namespace
