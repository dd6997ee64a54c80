// The authored win scene: the high score it keeps, the winner's labels, the pulse of its image and
// its return to the menu with no input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/render/FontFace.h"
#include "host/render/TextLayout.h"
#include "host/view/ScreenRectResolver.h"
#include "platform/Clock.h"
#include "platform/PreferenceKeys.h"
#include "platform/TextLabel.h"
#include "rules/DataManager.h"
#include "rules/Seat.h"
#include "scenes/GameSceneFixture.h"
#include "scenes/LevelLoader.h"
#include "scenes/WinScreen.h"
#include "scenes/WinScreenImg.h"
#include "scenes/WinnerInfo.h"

namespace scene_test {
namespace {

class WinSceneTest : public GameSceneFixture {
protected:
    // Loads the win scene and runs its first frame, in which it begins.
    void Start() {
        ASSERT_TRUE(runner.LoadScene(SceneIndex::Win));
        runner.RunFrame(Frame);
    }

    WinnerInfo& Info() { return ComponentOf<WinnerInfo>("WinnerInfo"); }
};

struct HighScoreCase {
    const char* name;
    std::optional<std::int32_t> highScore;
    std::int32_t winnerScore;
    std::optional<std::int32_t> expected;
    // Whether the scene says that the total is a new high score.
    bool marked;
};

class WinHighScore : public WinSceneTest, public testing::WithParamInterface<HighScoreCase> {};

TEST_P(WinHighScore, OnlyAStrictlyGreaterTotalReplacesTheHighScore) {
    const HighScoreCase& c = GetParam();
    if (c.highScore) {
        store.SetInt(PrefKey::HighScore, *c.highScore);
    }
    store.SetInt(PrefKey::WinnerScore, c.winnerScore);
    Start();
    if (c.expected) {
        EXPECT_EQ(store.GetInt(PrefKey::HighScore), *c.expected);
    } else {
        EXPECT_FALSE(store.HasKey(PrefKey::HighScore));
    }
    EXPECT_EQ(Object("NewHighScore").IsActive(), c.marked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WinHighScore,
    testing::Values(HighScoreCase{"Greater", 200, 201, 201, true},
                    HighScoreCase{"Equal", 200, 200, 200, false},
                    HighScoreCase{"Lower", 200, 150, 200, false},
                    HighScoreCase{"NoneStoredAnyPoints", std::nullopt, 1, 1, true},
                    HighScoreCase{"NoneStoredNoPoints", std::nullopt, 0, std::nullopt, false}),
    [](const testing::TestParamInfo<HighScoreCase>& test) { return test.param.name; });

TEST_F(WinSceneTest, TheLabelsShowTheStoredWinnerAndTotal) {
    store.SetString(PrefKey::WinnerName, "Ada Lovelace");
    store.SetInt(PrefKey::WinnerScore, 287);
    Start();
    ASSERT_NE(Info().playerTxt, nullptr);
    ASSERT_NE(Info().scoreTxt, nullptr);
    EXPECT_EQ(Info().playerTxt->text, "Ada Lovelace");
    EXPECT_EQ(Info().scoreTxt->text, "287");
    EXPECT_TRUE(Info().playerTxt->onScreen);
}

TEST_F(WinSceneTest, WithNothingStoredTheLabelsShowAnEmptyNameAndZero) {
    Start();
    EXPECT_EQ(Info().playerTxt->text, "");
    EXPECT_EQ(Info().scoreTxt->text, "0");
    // No match before it: nobody to rank.
    for (const WinnerInfo::RankLine& rank : Info().ranking) {
        EXPECT_FALSE(rank.line->IsActive());
    }
}

TEST_F(WinSceneTest, EveryPlayerIsRankedWithTheirTotalAndThePointsTheyGaveAway) {
    store.SetInt(PrefKey::NbPlayers, 3);
    store.SetString(PrefKey::PlayerOneName, "Ada");
    store.SetString(PrefKey::PlayerTwoName, "Ben");
    store.SetString(PrefKey::PlayerThreeName, "Cy");
    ASSERT_TRUE(runner.LoadScene(SceneIndex::Win));
    // As the match left the records: Ben first, Ada and Cy level (seat order keeps Ada ahead),
    // and Cy's banks never valued by the coach.
    DataManager& dm = ComponentOf<DataManager>("DataManager");
    dm.EnterNewScore(0, "chance", "20");
    dm.EnterNewScore(1, "chance", "22");
    dm.EnterNewScore(1, "bonus", "35");
    dm.EnterNewScore(2, "six", "18");
    dm.EnterNewScore(2, "bonus", "18/63");
    dm.AddGivenAway(0, 12.34);
    dm.AddGivenAway(1, 0.0);
    dm.SetNewHighScore(true);
    runner.RunFrame(Frame);
    const std::pair<const char*, const char*> expected[] = {
        {"1. Ben", "57  (gave away 0.0)"}, {"2. Ada", "20  (gave away 12.3)"}, {"3. Cy", "18"}};
    for (std::size_t place = 0; place < 3; ++place) {
        const WinnerInfo::RankLine& rank = Info().ranking[place];
        ASSERT_TRUE(rank.line->IsActive()) << place;
        EXPECT_EQ(rank.name->text, expected[place].first);
        EXPECT_EQ(rank.figures->text, expected[place].second);
    }
    EXPECT_FALSE(Info().ranking[3].line->IsActive());
    // The match raised the high score before the scene: it says so all the same.
    EXPECT_TRUE(Object("NewHighScore").IsActive());
}

// In every window, portrait or wide, each label of a four-player ranking lies whole inside the
// window and clear of the others.
TEST_F(WinSceneTest, EveryLabelOfAFourPlayerRankingFitsTheWindowApartFromTheOthers) {
    store.SetInt(PrefKey::NbPlayers, 4);
    store.SetInt(PrefKey::WinnerScore, 30);
    ASSERT_TRUE(runner.LoadScene(SceneIndex::Win));
    DataManager& dm = ComponentOf<DataManager>("DataManager");
    for (int p = 0; p < 4; ++p) {
        dm.EnterNewScore(p, "chance", std::to_string(30 - p));
    }
    dm.SetNewHighScore(true);
    runner.RunFrame(Frame);
    const char* names[] = {"WinnerTitle",        "WinnerName",         "NewHighScore",
                           "WinnerScore",        "WinnerPoints",       "WinnerRank1Name",
                           "WinnerRank1Figures", "WinnerRank2Name",    "WinnerRank2Figures",
                           "WinnerRank3Name",    "WinnerRank3Figures", "WinnerRank4Name",
                           "WinnerRank4Figures"};
    for (const auto& [width, height] :
         {std::pair{540, 960}, {1080, 1920}, {1280, 720}, {1024, 768}}) {
        const PixelRect window{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
        std::vector<PixelRect> rects;
        for (const char* name : names) {
            ASSERT_TRUE(Object(name).IsActive()) << name;
            const PixelRect rect = ResolveScreenRect(Object(name), width, height);
            EXPECT_TRUE(rect.x >= 0.0f && rect.y >= 0.0f && rect.x + rect.width <= window.width &&
                        rect.y + rect.height <= window.height)
                << name << " leaves the window at " << width << "x" << height;
            for (std::size_t other = 0; other < rects.size(); ++other) {
                const PixelRect shared = Intersect(rect, rects[other]);
                EXPECT_TRUE(shared.width < 0.5f || shared.height < 0.5f)
                    << name << " meets " << names[other] << " at " << width << "x" << height;
            }
            rects.push_back(rect);
        }
    }
}

// A computer's win over a person whose total raised the high score: the banner under the
// computer's total names the new high score, as that total is not it.
TEST_F(WinSceneTest, UnderAComputersWinTheBannerNamesThePersonsNewHighScore) {
    store.SetInt(PrefKey::NbPlayers, 2);
    store.SetString(PrefKey::PlayerOneName, "Hal");
    store.SetInt(PrefKey::PlayerOneKind, Seat::ComputerKind);
    store.SetString(PrefKey::PlayerTwoName, "Ada");
    store.SetString(PrefKey::WinnerName, "Hal");
    store.SetInt(PrefKey::WinnerScore, 57);
    store.SetInt(PrefKey::HighScore, 20);
    ASSERT_TRUE(runner.LoadScene(SceneIndex::Win));
    DataManager& dm = ComponentOf<DataManager>("DataManager");
    dm.EnterNewScore(0, "chance", "22");
    dm.EnterNewScore(0, "bonus", "35");
    dm.EnterNewScore(1, "chance", "20");
    dm.SetNewHighScore(true);
    runner.RunFrame(Frame);
    EXPECT_EQ(store.GetInt(PrefKey::HighScore), 20);
    ASSERT_TRUE(Object("NewHighScore").IsActive());
    const std::string& banner = Object("NewHighScore").GetComponent<TextLabel>()->text;
    EXPECT_NE(banner.find("20"), std::string::npos) << banner;
}

// Where each glyph of a laid-out label comes from in the atlas, to tell which character it is.
float AtlasPlace(const TextQuad& quad) {
    return quad.u0 + quad.v0 * GlyphAtlas::Width;
}
float AtlasPlace(FontFace& font, char32_t c) {
    const Glyph* glyph = font.Find(c);
    return glyph->u0 + glyph->v0 * GlyphAtlas::Width;
}

TextBlock LayOut(FontFace& font, const TextLabel& label) {
    return LayoutText(font, label.text, label.alignment, LabelWrap(label, 0.0f, 1.0f));
}

bool EndsCutShort(FontFace& font, const TextBlock& block) {
    return std::any_of(block.quads.begin(), block.quads.end(), [&](const TextQuad& quad) {
        return AtlasPlace(quad) == AtlasPlace(font, U'\u2026');
    });
}

// A name written right to left keeps its place before it, as the line's direction is left to
// right whatever the name's.
TEST_F(WinSceneTest, ARightToLeftNameIsRankedWithItsPlaceBeforeIt) {
    store.SetInt(PrefKey::NbPlayers, 1);
    store.SetString(PrefKey::PlayerOneName, "عبد");
    ASSERT_TRUE(runner.LoadScene(SceneIndex::Win));
    ComponentOf<DataManager>("DataManager").EnterNewScore(0, "chance", "27");
    runner.RunFrame(Frame);
    FontFace font(FontFace::GameFonts());
    const TextBlock block = LayOut(font, *Info().ranking[0].name);
    float placeRight = -1e9f;
    float nameLeft = 1e9f;
    for (const TextQuad& quad : block.quads) {
        const float place = AtlasPlace(quad);
        if (place == AtlasPlace(font, U'1') || place == AtlasPlace(font, U'.')) {
            placeRight = std::max(placeRight, quad.left);
        } else {
            nameLeft = std::min(nameLeft, quad.left);
        }
    }
    ASSERT_LT(nameLeft, 1e9f);
    EXPECT_LT(placeRight, nameLeft) << Info().ranking[0].name->text;
}

// A name far too long for its line is cut short; the total and the points given away beside it
// stay whole, even at their longest.
TEST_F(WinSceneTest, ALongNameIsCutShortAndItsFiguresStayWhole) {
    store.SetInt(PrefKey::NbPlayers, 1);
    store.SetString(PrefKey::PlayerOneName,
                    "Bartholomew Montgomery Featherstonehaugh-Cholmondeley the Third");
    ASSERT_TRUE(runner.LoadScene(SceneIndex::Win));
    DataManager& dm = ComponentOf<DataManager>("DataManager");
    dm.EnterNewScore(0, "chance", "30");
    dm.EnterNewScore(0, "quinbo", "1350");
    dm.AddGivenAway(0, 188.88);
    runner.RunFrame(Frame);
    FontFace font(FontFace::GameFonts());
    const WinnerInfo::RankLine& rank = Info().ranking[0];
    EXPECT_TRUE(EndsCutShort(font, LayOut(font, *rank.name))) << rank.name->text;
    EXPECT_EQ(rank.figures->text, "1380  (gave away 188.9)");
    EXPECT_FALSE(EndsCutShort(font, LayOut(font, *rank.figures))) << rank.figures->text;
}

// In a wide window the ranking stands in two columns; a last line alone in its row is centred.
TEST_F(WinSceneTest, AWideWindowCentresALastLineAloneInItsRow) {
    for (int players : {1, 2, 3}) {
        SCOPED_TRACE(players);
        store.SetInt(PrefKey::NbPlayers, players);
        ASSERT_TRUE(runner.LoadScene(SceneIndex::Win));
        DataManager& dm = ComponentOf<DataManager>("DataManager");
        for (int p = 0; p < players; ++p) {
            dm.EnterNewScore(p, "chance", std::to_string(20 + p));
        }
        runner.RunFrame(Frame);
        const PixelRect last = ResolveScreenRect(
            *Info().ranking[static_cast<std::size_t>(players - 1)].line, 1280, 720);
        const float middle = last.x + last.width / 2.0f;
        if (players % 2 == 1) {
            EXPECT_NEAR(middle, 640.0f, 1.0f);
        } else {
            EXPECT_GT(middle, 640.0f + last.width / 4.0f);
        }
    }
}

TEST_F(WinSceneTest, OpensTheMenuEightSecondsAfterItStartsWithNoInput) {
    Start();
    const double began = runner.GetClock().GetTime();
    LevelLoader& loader = ComponentOf<LevelLoader>("WinScreen");
    EXPECT_NE(Object("WinScreen").GetComponent<WinScreen>(), nullptr);
    while (runner.GetClock().GetTime() + Frame - began < WinScreen::ShowSeconds - 1e-6) {
        runner.RunFrame(Frame);
        ASSERT_TRUE(runner.GetRequestedLoads().empty())
            << "after " << runner.GetClock().GetTime() - began << " s";
    }
    EXPECT_FALSE(loader.loadingScreen->IsActive());
    runner.RunFrame(Frame);
    EXPECT_GE(runner.GetClock().GetTime() - began, 8.0 - 1e-6);
    EXPECT_EQ(runner.GetRequestedLoads(), (std::vector<int>{SceneIndex::Menu}));
    EXPECT_TRUE(loader.loadingScreen->IsActive());
    EXPECT_TRUE(loader.rulesBlocker->IsActive());
}

TEST_F(WinSceneTest, TheImagePulsesBetweenItsTwoScalesAndReachesBoth) {
    Start();
    SceneObject* image = nullptr;
    for (SceneObject* object : runner.GetObjects()) {
        if (object->GetComponent<WinScreenImg>() != nullptr) {
            image = object;
        }
    }
    ASSERT_NE(image, nullptr);
    float low = 1.0f;
    float high = 0.0f;
    // Two whole pulses.
    for (int frame = 0; frame < 2 * 60; ++frame) {
        runner.RunFrame(Frame);
        Vec3 scale = image->GetLocalScale();
        EXPECT_EQ(scale.x, scale.y);
        EXPECT_EQ(scale.x, scale.z);
        EXPECT_GE(scale.x, 0.3f - 1e-6f);
        EXPECT_LE(scale.x, 0.315f + 1e-6f);
        low = std::min(low, scale.x);
        high = std::max(high, scale.x);
    }
    // Frames of 1/60 s land on the whole and half seconds, where the ends are.
    EXPECT_NEAR(low, 0.3f, 1e-4f);
    EXPECT_NEAR(high, 0.315f, 1e-4f);
}

TEST_F(WinSceneTest, TheScaleFollowsGameTime) {
    Start();
    SceneObject& image = Object("WinImage");
    // A quarter of a second into a pulse the image is halfway up: 0.3 + 0.3 × 0.025.
    while (runner.GetClock().GetTime() + 1e-9 < 2.25) {
        runner.RunFrame(Frame);
    }
    EXPECT_NEAR(image.GetLocalScale().x, 0.3075f, 2e-4f);
}

}  // namespace
}  // namespace scene_test
