// The wall as a player reads it: every icon changes on screen between available, selected and
// used, and the five of a kind's icon and its highlight are twice as wide as the others.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "match/WallIcons.h"
#include "platform/Image.h"

namespace {

using RenderWallLook = RenderFixture;

// How far apart, in pixels, the outermost pixels of the row through y lie that differ between the
// two frames; 0 when none differ.
float DifferingWidth(const RgbaImage& a, const RgbaImage& b, int y) {
    constexpr int Threshold = 30;
    int first = -1;
    int last = -1;
    for (int x = 0; x < a.width; ++x) {
        const std::uint8_t* p = a.At(x, y);
        const std::uint8_t* q = b.At(x, y);
        int difference = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
        if (difference > Threshold) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return first < 0 ? 0.0f : static_cast<float>(last - first + 1);
}

// The mean colour distance between the two frames' pixels within radius of a point: pictures that
// swap their ink and their ground differ everywhere even where their mean colours agree.
float MeanPixelDistance(const RgbaImage& a, const RgbaImage& b, Vec2 centre, int radius) {
    float sum = 0.0f;
    int count = 0;
    for (int y = static_cast<int>(centre.y) - radius; y <= static_cast<int>(centre.y) + radius;
         ++y) {
        for (int x = static_cast<int>(centre.x) - radius; x <= static_cast<int>(centre.x) + radius;
             ++x) {
            const std::uint8_t* p = a.At(x, y);
            const std::uint8_t* q = b.At(x, y);
            float r = static_cast<float>(p[0] - q[0]);
            float g = static_cast<float>(p[1] - q[1]);
            float bl = static_cast<float>(p[2] - q[2]);
            sum += std::sqrt(r * r + g * g + bl * bl);
            ++count;
        }
    }
    return sum / static_cast<float>(count);
}

TEST_F(RenderWallLook, EveryIconLooksDifferentInEachOfItsThreeStates) {
    for (WallIcons* icon : Game().wallIcons) {
        const std::string& key = icon->GetObject().GetName();
        Image& image = *icon->GetObject().GetComponent<Image>();
        std::optional<Vec2> centre = Project(icon->GetObject().GetPosition());
        ASSERT_TRUE(centre.has_value()) << key;
        std::vector<RgbaImage> looks;
        for (const Sprite& sprite : {icon->blue, icon->white, icon->grey}) {
            image.sprite = sprite;
            looks.push_back(DrawFrame());
        }
        image.sprite = icon->blue;
        constexpr int Radius = 12;
        EXPECT_GT(MeanPixelDistance(looks[0], looks[1], *centre, Radius), 60.0f)
            << key << ": blue and white";
        EXPECT_GT(MeanPixelDistance(looks[1], looks[2], *centre, Radius), 60.0f)
            << key << ": white and grey";
        EXPECT_GT(MeanPixelDistance(looks[0], looks[2], *centre, Radius), 60.0f)
            << key << ": blue and grey";
    }
}

// The bonus stands in the five of a kind's row, so both are seen at the same distance.
TEST_F(RenderWallLook, TheFiveOfAKindIconAndItsHighlightAreTwiceAsWideAsAnother) {
    SceneObject& quinbo = *runner.FindObject("quinbo");
    SceneObject& bonus = *runner.FindObject("bonus");
    SceneObject& highlight = *Game().wallIconFx;
    struct Widths {
        float icon;
        float highlight;
    };
    auto measure = [&](SceneObject& icon) {
        std::optional<Vec2> centre = Project(icon.GetPosition());
        EXPECT_TRUE(centre.has_value());
        int row = centre ? static_cast<int>(centre->y) : 0;
        RgbaImage shown = DrawFrame();
        icon.SetActive(false);
        RgbaImage hidden = DrawFrame();
        icon.SetActive(true);
        Game().SetSelectedWallIcon(&icon);
        RgbaImage lit = DrawFrame();
        Game().UnsetActiveIcon();
        Game().SetSelectedWallIcon(nullptr);
        EXPECT_FALSE(highlight.IsActiveSelf());
        return Widths{DifferingWidth(shown, hidden, row), DifferingWidth(lit, shown, row)};
    };
    Widths wide = measure(quinbo);
    Widths plain = measure(bonus);
    ASSERT_GT(plain.icon, 20.0f);
    ASSERT_GT(plain.highlight, plain.icon);
    EXPECT_NEAR(wide.icon / plain.icon, 2.0f, 0.15f);
    EXPECT_NEAR(wide.highlight / plain.highlight, 2.0f, 0.2f);
}

}  // namespace
