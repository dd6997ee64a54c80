// A choice on the wall as the player sees it: after a real throw has come to rest, a finger on the
// chance icon turns it white and brings up its value under it.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "host/input/TapInput.h"
#include "match/GameManager.h"
#include "match/WallIcons.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/TextLabel.h"

namespace {

using RenderWallChoice = RenderFixture;

TEST_F(RenderWallChoice, TappingChanceAfterAThrowTurnsItWhiteAndShowsItsValue) {
    ASSERT_TRUE(ThrowUntilRest());
    SceneObject& chance = *runner.FindObject("chance");
    TextLabel& value = *chance.GetComponent<WallIcons>()->text;
    // Beside the icon's glyph, on its face.
    std::optional<Vec2> iconFace = Project(chance.GetPosition() + Vec3{0.3f, 0.0f, 0.0f});
    std::optional<Vec2> valueCentre = Project(value.GetObject().GetPosition());
    ASSERT_TRUE(iconFace.has_value());
    ASSERT_TRUE(valueCentre.has_value());
    RgbaImage before = DrawFrame();

    TapInput input(runner);
    input.SetScreenSize({Width, Height});
    TapResult tap = input.TapObject(chance);
    ASSERT_EQ(tap.outcome, TapResult::Outcome::Tapped);
    ASSERT_EQ(tap.object, &chance);
    runner.RunFrame(1.0f / 60.0f);
    RgbaImage after = DrawFrame();

    EXPECT_EQ(chance.GetComponent<Image>()->sprite.name,
              chance.GetComponent<WallIcons>()->white.name);
    EXPECT_GT(ColorDistance(MeanColor(before, *iconFace, 3), MeanColor(after, *iconFace, 3)),
              40.0f);
    ASSERT_FALSE(value.text.empty());
    // Wide enough to take in the strokes of two figures on either side of the middle ("11").
    constexpr int ValueRadius = 12;
    EXPECT_GT(ColorDistance(MeanColor(before, *valueCentre, ValueRadius),
                            MeanColor(after, *valueCentre, ValueRadius)),
              10.0f);
    // The change around the value is its text, not only the whitened icon behind it.
    std::string shown = value.text;
    value.text.clear();
    RgbaImage withoutText = DrawFrame();
    value.text = shown;
    EXPECT_GT(ColorDistance(MeanColor(after, *valueCentre, ValueRadius),
                            MeanColor(withoutText, *valueCentre, ValueRadius)),
              10.0f);
}

}  // namespace
