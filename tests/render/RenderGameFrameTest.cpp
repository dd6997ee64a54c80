// A drawn frame of the game scene: the world and the screen layer really appear where the camera
// and the layout put them, and a screenshot of it is a PNG of the window's size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "dice/Dice.h"
#include "host/view/ScreenRectResolver.h"
#include "match/GameManager.h"
#include "match/WallIcons.h"
#include "platform/Button.h"
#include "platform/Image.h"

namespace {

// Joins four bytes with the most significant first, the order in which PNG stores its integers: 00
// 00 02 1C gives 540. The index is not checked, so the caller must make sure that at + 3 lies
// inside the vector.
std::uint32_t BigEndian(const std::vector<unsigned char>& bytes, std::size_t at) {
    // Each byte is widened to 32 unsigned bits before the shift, as a plain byte would be promoted
    // to a signed int and 0x89 << 24 does not fit in one.
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

using RenderGameFrame = RenderFixture;

TEST_F(RenderGameFrame, AFrameOfTheGameSceneIsNotBlankAndCountsItsDraws) {
    RgbaImage frame = DrawFrame();
    // A variance of 200 is a spread of about 14 luminance levels out of 255, where a frame of one
    // colour gives about 0.
    EXPECT_GT(LuminanceVariance(frame), 200.0f);
    const FrameStats& stats = renderer->GetLastFrameStats();
    EXPECT_GE(stats.meshes, 5 + 5);
    EXPECT_GE(stats.images, 14);
    EXPECT_GE(stats.labels, 3);
    EXPECT_GT(stats.drawCalls, stats.meshes);
    EXPECT_GT(stats.cpuMilliseconds, 0.0);
}

TEST_F(RenderGameFrame, EachDieShowsWhereTheCameraProjectsIt) {
    RgbaImage withDice = DrawFrame();
    std::vector<Vec2> centres;
    for (Dice* dice : Game().GetDices()) {
        std::optional<Vec2> centre = Project(dice->GetObject().GetPosition());
        ASSERT_TRUE(centre.has_value());
        centres.push_back(*centre);
        dice->GetObject().SetActive(false);
    }
    // No scene frame runs between the two pictures, so only hiding the dice can make them differ.
    RgbaImage feltOnly = DrawFrame();
    for (Vec2 centre : centres) {
        EXPECT_GT(ColorDistance(MeanColor(withDice, centre, 4), MeanColor(feltOnly, centre, 4)),
                  30.0f)
            << "die at " << centre.x << ", " << centre.y;
    }
}

TEST_F(RenderGameFrame, AButtonThatIsNotInteractableIsDrawnGreyed) {
    Button& roll = *Game().rollBtn;
    // Set outright, so that the first picture does not depend on the state the scene left the
    // button in.
    roll.SetInteractable(true);
    PixelRect rect = ResolveScreenRect(roll.GetObject(), Width, Height);
    // Off the caption, on the face of the button.
    Vec2 face{rect.x + rect.width * 0.15f, rect.y + rect.height * 0.6f};
    std::array<float, 3> live = MeanColor(DrawFrame(), face, 3);
    roll.SetInteractable(false);
    std::array<float, 3> greyed = MeanColor(DrawFrame(), face, 3);

    // The gap between the strongest and weakest channel: (200, 80, 40) gives 160, a pure grey 0.
    // Greyed must then stay below 53.3.
    auto saturation = [](const std::array<float, 3>& c) {
        return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
    };
    EXPECT_GT(ColorDistance(live, greyed), 30.0f);
    EXPECT_LT(saturation(greyed), saturation(live) / 3);
}

TEST_F(RenderGameFrame, AScreenshotIsAPngOfTheWindowSize) {
    DrawFrame();
    const char* folder = std::getenv("QUINBO_RENDER_SHOTS");
    std::filesystem::path path = (folder != nullptr ? std::filesystem::path(folder)
                                                    : std::filesystem::temp_directory_path()) /
                                 "quinbo-render-game.png";
    // Clears what an earlier run left, so that the bytes read below come from this save; a path
    // that does not exist is no error here.
    std::filesystem::remove(path);
    ASSERT_TRUE(renderer->SaveScreenshot(path, Width, Height).IsOk());

    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                     std::istreambuf_iterator<char>()};
    // Signature 8, chunk length 4, chunk type 4, width 4 and height 4 make 24 bytes, which keeps
    // every read below in range.
    ASSERT_GE(bytes.size(), 24u);
    const std::vector<unsigned char> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), bytes.begin()));
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    EXPECT_EQ(BigEndian(bytes, 16), static_cast<std::uint32_t>(Width));
    EXPECT_EQ(BigEndian(bytes, 20), static_cast<std::uint32_t>(Height));
    // A picture saved to the requested folder is kept to be looked at.
    if (folder == nullptr) {
        std::filesystem::remove(path);
    }
}

}  // namespace
