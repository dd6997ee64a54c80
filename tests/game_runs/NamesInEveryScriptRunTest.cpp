// Four players named in other scripts, in the real binary run headless: their labels above the
// wall are drawn with ink of their own, not as the row of '?' that a font without those scripts
// shows.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/QuinboRun.h"

namespace {

constexpr int Width = 540;
constexpr int Height = 960;
constexpr std::array<const char*, 4> Keys{"PlayerOneName", "PlayerTwoName", "PlayerThreeName",
                                          "PlayerFourName"};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    int Difference(const Picture& other, int x, int y) const {
        int most = 0;
        for (int c = 0; c < 3; ++c) {
            const auto at = static_cast<std::size_t>((y * width + x) * 3 + c);
            most = std::max(most, std::abs(rgb[at] - other.rgb[at]));
        }
        return most;
    }
};

// The game scene's first second with those four names, as the screenshot at its end shows it.
Picture Shoot(const std::array<std::string, 4>& names) {
    quinbo_run::TestFolder folder("names-" + std::to_string(std::hash<std::string>{}(names[0])));
    std::vector<std::string> arguments{
        "--headless",   "--seed",   "3",       "--scene",  "2",     "--frames",   "60",
        "--screenshot", "shot.png", "--prefs", "p.sqlite", "--set", "nbPlayers=4"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        arguments.push_back("--set");
        arguments.push_back(std::string(Keys[i]) + "=" + names[i]);
    }
    const quinbo_run::Outcome run = quinbo_run::Run(folder.GetPath(), arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    Picture picture;
    int channels = 0;
    const std::string path = (folder.GetPath() / "shot.png").string();
    std::uint8_t* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
    if (pixels != nullptr) {
        picture.rgb.assign(pixels, pixels + picture.width * picture.height * 3);
        stbi_image_free(pixels);
    }
    return picture;
}

// The same name with each character (not each byte) a '?', or a space.
std::string EachCharacterAs(const std::string& name, char mark) {
    std::string marks;
    for (char byte : name) {
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
            marks += mark;
        }
    }
    return marks;
}

TEST(NamesInEveryScript, AreDrawnAboveTheWallWithTheirOwnGlyphs) {
    const std::array<std::string, 4> names{"Дмитрий", "李雷", "محمد", "Łukasz"};
    std::array<std::string, 4> questions;
    std::array<std::string, 4> blanks;
    for (std::size_t i = 0; i < names.size(); ++i) {
        questions[i] = EachCharacterAs(names[i], '?');
        blanks[i] = EachCharacterAs(names[i], ' ');
    }
    const Picture drawn = Shoot(names);
    const Picture asQuestions = Shoot(questions);
    const Picture asBlanks = Shoot(blanks);
    for (const Picture* picture : {&drawn, &asQuestions, &asBlanks}) {
        ASSERT_EQ(picture->width, Width);
        ASSERT_EQ(picture->height, Height);
    }
    // The four labels stand side by side above the wall, one in each quarter of the window:
    // where the '?'s have ink, each name has ink too, and not the same.
    constexpr int Clear = 48;
    for (int quarter = 0; quarter < 4; ++quarter) {
        int inked = 0;
        int unlikeQuestions = 0;
        int questionInk = 0;
        for (int y = 0; y < Height / 3; ++y) {
            for (int x = quarter * Width / 4; x < (quarter + 1) * Width / 4; ++x) {
                inked += drawn.Difference(asBlanks, x, y) > Clear ? 1 : 0;
                unlikeQuestions += drawn.Difference(asQuestions, x, y) > Clear ? 1 : 0;
                questionInk += asQuestions.Difference(asBlanks, x, y) > Clear ? 1 : 0;
            }
        }
        EXPECT_GT(questionInk, 0) << "no label in quarter " << quarter;
        EXPECT_GT(inked, questionInk / 4) << names[static_cast<std::size_t>(quarter)];
        EXPECT_GT(unlikeQuestions, questionInk / 4) << names[static_cast<std::size_t>(quarter)];
    }
}

}  // namespace
