// Text as a player reads it, on real frames of a portrait and a landscape window: every text shown
// stands out at 4.5:1 or more from what is drawn behind it, the waiting players' names included,
// the player on turn still stands out from those, and the figures a player must read are tall.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/MenuRoom.h"
#include "authoring/Scenes.h"
#include "host/input/TapInput.h"
#include "host/render/Renderer.h"
#include "host/render/Screenshot.h"
#include "host/scene/SceneRunner.h"
#include "host/window/SdlWindow.h"
#include "match/GameManager.h"
#include "platform/Button.h"
#include "platform/PreferenceKeys.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "scenes/LevelLoader.h"
#include "sheet/ScoreSheet.h"
#include "support/MemoryStore.h"
#include "support/NamedObjects.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr float LeastContrast = 4.5f;
// Figures at least this tall in a 540 × 960 window, and in proportion in others.
constexpr float LeastFigureHeight = 16.0f;

struct Shape {
    const char* name;
    int width;
    int height;

    friend std::ostream& operator<<(std::ostream& out, const Shape& shape) {
        return out << shape.name;
    }
};

float Linear(float channel) {
    float c = channel / 255.0f;
    return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Relative luminance as WCAG defines it.
float Luminance(const std::array<float, 3>& rgb) {
    return 0.2126f * Linear(rgb[0]) + 0.7152f * Linear(rgb[1]) + 0.0722f * Linear(rgb[2]);
}

float ContrastRatio(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    float la = Luminance(a);
    float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// What a label's text adds to a frame: the pixels that change when the text is taken away.
struct TextInk {
    int pixels = 0;
    // The mean colour of the fully inked pixels, and of what shows there without the text.
    std::array<float, 3> ink{};
    std::array<float, 3> ground{};
    // The rows from the top to the bottom of the ink.
    int height = 0;

    float Contrast() const { return ContrastRatio(ink, ground); }
};

TextInk CompareFrames(const RgbaImage& with, const RgbaImage& without) {
    auto change = [&](int x, int y) {
        const std::uint8_t* p = with.At(x, y);
        const std::uint8_t* q = without.At(x, y);
        return std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])});
    };
    int most = 0;
    for (int y = 0; y < with.height; ++y) {
        for (int x = 0; x < with.width; ++x) {
            most = std::max(most, change(x, y));
        }
    }
    TextInk ink;
    // Too faint a change to be text at all (a label out of view changes nothing).
    if (most < 24) {
        return ink;
    }
    int top = with.height;
    int bottom = -1;
    for (int y = 0; y < with.height; ++y) {
        for (int x = 0; x < with.width; ++x) {
            int c = change(x, y);
            if (2 * c >= most) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            // The glyphs' cores, away from their antialiased edges.
            if (5 * c >= 4 * most) {
                for (std::size_t k = 0; k < 3; ++k) {
                    ink.ink[k] += with.At(x, y)[k];
                    ink.ground[k] += without.At(x, y)[k];
                }
                ++ink.pixels;
            }
        }
    }
    for (std::size_t k = 0; k < 3; ++k) {
        ink.ink[k] /= static_cast<float>(ink.pixels);
        ink.ground[k] /= static_cast<float>(ink.pixels);
    }
    ink.height = bottom - top + 1;
    return ink;
}

bool UnderGreyedButton(const SceneObject& object) {
    for (const SceneObject* at = &object; at != nullptr; at = at->GetParent()) {
        if (const Button* button = at->GetComponent<Button>();
            button != nullptr && !button->IsInteractable()) {
            return true;
        }
    }
    return false;
}

bool Within(const SceneObject& object, const SceneObject& root) {
    for (const SceneObject* at = &object; at != nullptr; at = at->GetParent()) {
        if (at == &root) {
            return true;
        }
    }
    return false;
}

class RenderReadability : public testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.IsOpen()) << window.GetError();
        renderer.emplace();
        for (auto& [index, recipe] : BuildScenes()) {
            runner.RegisterScene(index, recipe);
        }
        store.SetInt(PrefKey::NbPlayers, 4);
        store.SetString(PrefKey::PlayerOneName, "Alice");
        store.SetString(PrefKey::PlayerTwoName, "Ben");
        store.SetString(PrefKey::PlayerThreeName, "Cleo");
        store.SetString(PrefKey::PlayerFourName, "Dan");
        runner.GetSdlDevice().SetOpenLinks(false);
    }

    void Load(int index) {
        ASSERT_TRUE(runner.LoadScene(index));
        RunFrames(3);
    }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            runner.RunFrame(Frame);
        }
    }

    RgbaImage Draw() {
        renderer->Draw(runner.GetObjects(), GetParam().width, GetParam().height);
        return ReadBackBuffer(GetParam().width, GetParam().height);
    }

    TextInk InkOf(TextLabel& label) {
        RgbaImage with = Draw();
        label.SetEnabled(false);
        RgbaImage without = Draw();
        label.SetEnabled(true);
        return CompareFrames(with, without);
    }

    // Every text shown inside root (the whole scene when null), but for the captions of greyed
    // controls, which are not there to be used; returns the names of those seen.
    std::set<std::string> ExpectEveryTextReadable(const SceneObject* root = nullptr) {
        std::set<std::string> seen;
        for (SceneObject* object : runner.GetObjects()) {
            TextLabel* label = object->GetComponent<TextLabel>();
            if (label == nullptr || !label->IsEnabled() || !object->IsActive() ||
                label->GetShownText().empty() || UnderGreyedButton(*object) ||
                (root != nullptr && !Within(*object, *root))) {
                continue;
            }
            TextInk ink = InkOf(*label);
            if (ink.pixels < 6) {
                continue;
            }
            seen.insert(object->GetName());
            EXPECT_GE(ink.Contrast(), LeastContrast)
                << object->GetName() << " \"" << label->GetShownText() << "\"";
        }
        return seen;
    }

    // The window's share of the 540 × 960 portrait that figures are measured against.
    float FigureHeight() const {
        return LeastFigureHeight * std::min(static_cast<float>(GetParam().width) / 540.0f,
                                            static_cast<float>(GetParam().height) / 960.0f);
    }

    GameManager& Game() { return named_objects::ComponentOf<GameManager>(runner, "GameManager"); }

    // Throws the dice and waits until they lie still, then selects the chance on the wall.
    void ThrowAndPreviewChance() {
        ASSERT_TRUE(Game().rollBtn->Press());
        bool thrown = false;
        for (int frame = 0; frame < 1200; ++frame) {
            runner.RunFrame(Frame);
            thrown = thrown || Game().GetActiveRoll();
            if (thrown && !Game().GetActiveRoll()) {
                break;
            }
        }
        ASSERT_FALSE(Game().GetActiveRoll());
        TapInput taps(runner);
        taps.SetScreenSize({GetParam().width, GetParam().height});
        ASSERT_EQ(taps.TapObject(named_objects::Object(runner, "chance")).outcome,
                  TapResult::Outcome::Tapped);
        RunFrames(2);
    }

    WindowSettings settings{"Quinbo", GetParam().width, GetParam().height, true};
    SdlWindow window{settings};
    std::optional<Renderer> renderer;
    MemoryStore store;
    SceneRunner runner{store, 5};
};

TEST_P(RenderReadability, EveryTextOfAMatchStandsOutFromWhatIsBehindIt) {
    Load(SceneIndex::Game);
    ThrowAndPreviewChance();
    std::set<std::string> seen = ExpectEveryTextReadable();
    // The players' names, the previewed score, the bonus's progress, the throw count, the lives
    // and the captions of the controls.
    for (const char* expected :
         {"PlayerScore", "chanceValue", "bonusValue", "RollText", "txtHeart", "Caption"}) {
        EXPECT_TRUE(seen.contains(expected)) << expected;
    }
    // The next player's name as the turn passes, over the wall (whose icons and values are
    // dimmed on purpose meanwhile, for the second it takes to change to that player's).
    ASSERT_TRUE(Game().bankBtn->Press());
    RunFrames(60);
    EXPECT_TRUE(ExpectEveryTextReadable(&named_objects::Object(runner, "NextPlayerName"))
                    .contains("NextPlayerName"));
    // The score sheet open over the match.
    ASSERT_TRUE(named_objects::ComponentOf<Button>(runner, "ScoreSheetOpen").Press());
    RunFrames(1);
    std::set<std::string> sheet =
        ExpectEveryTextReadable(&named_objects::Object(runner, "ScoreSheetOverlay"));
    EXPECT_TRUE(sheet.contains("ScoreSheetTitle"));
    EXPECT_TRUE(sheet.contains("Text"));
}

// The waiting players read as plainly as the rest, and the player on turn, larger and white,
// still stands out from them.
TEST_P(RenderReadability, WaitingPlayersReadAndThePlayerOnTurnStandsOut) {
    Load(SceneIndex::Game);
    const std::vector<TextLabel*>& labels = Game().GetPlayersScore();
    ASSERT_EQ(labels.size(), 4u);
    TextInk onTurn = InkOf(*labels[0]);
    ASSERT_GT(onTurn.pixels, 0);
    EXPECT_GE(onTurn.Contrast(), LeastContrast);
    for (std::size_t i = 1; i < labels.size(); ++i) {
        TextInk waiting = InkOf(*labels[i]);
        ASSERT_GT(waiting.pixels, 0) << "player " << i;
        EXPECT_GE(waiting.Contrast(), LeastContrast) << "player " << i;
        EXPECT_GE(ContrastRatio(onTurn.ink, waiting.ink), 1.8f) << "player " << i;
        EXPECT_GT(onTurn.height, waiting.height) << "player " << i;
    }
}

// Each station as a right turn brings it into view and lights it; then each panel that a tap on a
// station opens, and the last match's score sheet.
TEST_P(RenderReadability, EveryTextOfTheMenuStandsOutFromWhatIsBehindIt) {
    Load(SceneIndex::Menu);
    Button& turnRight = named_objects::ComponentOf<Button>(runner, "ArrowRight");
    TapInput taps(runner);
    taps.SetScreenSize({GetParam().width, GetParam().height});
    // Opens a panel, checks the texts on it, and closes it again.
    auto expectPanelReadable = [&](auto open, const char* panel, const char* close,
                                   const char* text) {
        SCOPED_TRACE(panel);
        open();
        SceneObject& card = named_objects::Object(runner, panel);
        ASSERT_TRUE(card.IsActive());
        EXPECT_TRUE(ExpectEveryTextReadable(&card).contains(text));
        ASSERT_TRUE(named_objects::ComponentOf<Button>(runner, close).Press());
        RunFrames(1);
    };
    auto tapOn = [&](const char* name) {
        return [&, name] { taps.TapObject(named_objects::Object(runner, name)); };
    };
    std::set<std::string> seen;
    for (std::size_t station = 0; station < StationYaws.size(); ++station) {
        if (station > 0) {
            ASSERT_TRUE(turnRight.Press());
            RunFrames(70);
        }
        seen.merge(ExpectEveryTextReadable());
        if (station == static_cast<std::size_t>(StationId::Players)) {
            expectPanelReadable(tapOn("PlayerKind"), "NamesPanel", "NamesClose", "PlayerName1");
        } else if (station == static_cast<std::size_t>(StationId::Rules)) {
            expectPanelReadable(tapOn("RulesBook"), "RulesPanel", "RulesClose", "RulesText");
            expectPanelReadable(tapOn("PrivacyBoard"), "PrivacyPanel", "PrivacyClose",
                                "PrivacyText");
        }
    }
    for (const char* expected : {"Title", "HighScore", "PlayersHint", "NamesCaption",
                                 "RulesCaption", "CarpetCaption", "txtHeart", "Caption"}) {
        EXPECT_TRUE(seen.contains(expected)) << expected;
    }
    expectPanelReadable(
        [&] { ASSERT_TRUE(named_objects::ComponentOf<Button>(runner, "ScoreSheetOpen").Press()); },
        "ScoreSheetOverlay", "ScoreSheetClose", "Title");
}

TEST_P(RenderReadability, EveryTextOfTheSplashAndTheWinSceneStandsOut) {
    store.SetString(PrefKey::WinnerName, "Alice");
    store.SetInt(PrefKey::WinnerScore, 287);
    for (int scene : {SceneIndex::Splash, SceneIndex::Win}) {
        SCOPED_TRACE(scene);
        Load(scene);
        RunFrames(120);
        EXPECT_FALSE(ExpectEveryTextReadable().empty());
    }
}

// The score previewed under the chance, a raised five of a kind, the lives and the sheet's total.
TEST_P(RenderReadability, TheFiguresAPlayerReadsAreTallEnough) {
    Load(SceneIndex::Game);
    ThrowAndPreviewChance();
    // The raised score a further five of a kind would give, as the wall previews it.
    TextLabel& raise = named_objects::ComponentOf<TextLabel>(runner, "QuinboRaise");
    raise.text = "150";
    for (const char* figure : {"chanceValue", "txtHeart", "QuinboRaise", "brelanPreview"}) {
        TextInk ink = InkOf(named_objects::ComponentOf<TextLabel>(runner, figure));
        EXPECT_GE(static_cast<float>(ink.height), FigureHeight()) << figure;
        EXPECT_GE(ink.Contrast(), LeastContrast) << figure;
    }
    raise.text.clear();
    ASSERT_TRUE(Game().bankBtn->Press());
    RunFrames(2);
    // Each player's total above the wall, waiting (the first, who just banked) and on turn: the
    // label is measured on its total line alone.
    for (int player : {0, 1}) {
        TextLabel& label = *Game().GetPlayersScore()[static_cast<std::size_t>(player)];
        const std::string shown = label.text;
        label.text = "19";
        const TextInk ink = InkOf(label);
        label.text = shown;
        EXPECT_GE(static_cast<float>(ink.height), FigureHeight()) << "total of player " << player;
    }
    ASSERT_TRUE(named_objects::Object(runner, "ScoreSheetOpen").GetComponent<Button>()->Press());
    RunFrames(1);
    const std::vector<SceneObject*>& cells =
        named_objects::ComponentOf<ScoreSheet>(runner, "GameManager").GetAllBoxes();
    // The first player's total, on the line above the coach's, the last (Alice's column, 4
    // players: five cells a line).
    TextLabel& total = *cells[cells.size() - 4 - 5]->GetComponentInChildren<TextLabel>();
    ASSERT_FALSE(total.text.empty());
    EXPECT_GE(static_cast<float>(InkOf(total).height), FigureHeight()) << total.text;
}

INSTANTIATE_TEST_SUITE_P(Windows, RenderReadability,
                         testing::Values(Shape{"540x960", 540, 960}, Shape{"1280x720", 1280, 720}),
                         [](const testing::TestParamInfo<Shape>& test) {
                             return std::string("w") + test.param.name;
                         });

}  // namespace
