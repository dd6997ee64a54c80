// Banking a score: the repeated five-of-a-kind rules, the upper bonus, the totals, the labels and
// the sheet, and the winner's index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/GameManager.h"
#include "match/MatchScene.h"
#include "match/WallIcons.h"
#include "platform/Image.h"
#include "platform/PreferenceKeys.h"
#include "platform/TextLabel.h"
#include "rules/DataManager.h"
#include "rules/PlayersLogic.h"
#include "sheet/ScoreSheet.h"

namespace match_test {
namespace {

// The text of player p's cell on a line of the sheet (lines counted from 1).
std::string SheetCell(MatchScene& scene, int player, int line) {
    const int n = scene.gm->GetNbPlayers();
    const std::size_t box = static_cast<std::size_t>((n + 1) * line + 1 + player);
    return scene.ss->GetAllBoxes()[box]->GetComponentInChildren<TextLabel>()->text;
}

// These count from the line of names as 0, as SheetCell does. With one player the five-of-a-kind
// cell is box 2 * 14 + 1 = 29 and the total is box 31.
constexpr int QuinboLine = 14;
constexpr int TotalLine = 15;

// Five fours with the five-of-a-kind entry and the fours' entry in various states: what each
// category would give, and what the five-of-a-kind entry holds once that category is banked.
TEST(PlayersBanking, FiveFoursAfterTheFiveOfAKindFollowTheRepeatedFiveOfAKindRules) {
    // The first two fields are the entries held before the throw, where an empty string means
    // unused and "0" means used without a score. Value is what the banked category gives, and
    // quinboAfter the five-of-a-kind entry once it is banked.
    struct Case {
        const char* quinbo;
        const char* four;
        const char* banked;
        int value;
        const char* quinboAfter;
    };
    // With a five-of-a-kind entry of 50 or more, a bank adds 100 to it: 50 becomes 150, and 150
    // becomes 250. If the fours already hold points, full house and straights pay their fixed 25,
    // 30 and 40, and the sum categories 5 * 4 = 20. With the fours empty or at "0", those others
    // give 0. An entry of "0" or "" isn't raised, and five equal dice then make no full house or
    // straight, while chance still gives 20.
    const Case cases[] = {
        {"50", "8", "fullhouse", 25, "150"}, {"50", "8", "small", 30, "150"},
        {"50", "8", "large", 40, "150"},     {"50", "8", "chance", 20, "150"},
        {"50", "8", "brelan", 20, "150"},    {"50", "8", "carre", 20, "150"},
        {"50", "8", "two", 0, "150"},        {"150", "8", "large", 40, "250"},
        {"50", "", "four", 20, "150"},       {"50", "", "fullhouse", 0, "150"},
        {"50", "", "small", 0, "150"},       {"50", "", "chance", 0, "150"},
        {"50", "", "carre", 0, "150"},       {"50", "0", "fullhouse", 0, "150"},
        {"50", "0", "chance", 0, "150"},     {"0", "8", "fullhouse", 0, "0"},
        {"0", "8", "small", 0, "0"},         {"0", "8", "large", 0, "0"},
        {"0", "8", "chance", 20, "0"},       {"0", "8", "brelan", 20, "0"},
        {"", "", "quinbo", 50, "50"},        {"", "", "fullhouse", 0, ""},
        {"", "", "chance", 20, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("quinbo '") + c.quinbo + "' four '" + c.four + "' banked " +
                     c.banked);
        MatchScene scene;
        scene.store.SetInt(PrefKey::NbPlayers, 1);
        scene.Load();
        // This writes the record alone and leaves the sheet blank, so a cell found filled after
        // the bank must have been filled by the bank.
        scene.dm->EnterNewScore(0, "quinbo", c.quinbo);
        scene.dm->EnterNewScore(0, "four", c.four);
        // A marker text: if it is still there after the tap, the tap left this label alone.
        scene.quinboTxt->text = "before";
        // Raised means that the entry already held points. It differs from changed in the row that
        // banks quinbo itself: there the entry goes from "" to "50", but nothing is raised by 100.
        const bool raised = std::string(c.quinbo) != "" && std::string(c.quinbo) != "0";
        const bool changed = std::string(c.quinboAfter) != c.quinbo;

        scene.ShowThrow({4, 4, 4, 4, 4});
        scene.Tap(c.banked);
        // A tap is a preview. The icon shows the category's value and quinboTxt the raised entry,
        // while the record and the sheet must stay as they were, because the player may still
        // choose another category.
        EXPECT_EQ(scene.IconLabel(c.banked).text, std::to_string(c.value));
        EXPECT_EQ(scene.quinboTxt->text, raised ? c.quinboAfter : "before");
        EXPECT_EQ(scene.Record(0, "quinbo"), c.quinbo);
        EXPECT_EQ(SheetCell(scene, 0, QuinboLine), "");
        EXPECT_EQ(SheetCell(scene, 0, TotalLine), "");

        scene.pl->BankScore();
        EXPECT_EQ(scene.Record(0, c.banked), std::to_string(c.value));
        EXPECT_EQ(scene.Record(0, "quinbo"), c.quinboAfter);
        // The sheet cell is written only when the entry changes. A "0" entered directly into the
        // record and left as it is therefore still shows as blank here.
        EXPECT_EQ(SheetCell(scene, 0, QuinboLine), changed ? c.quinboAfter : "");
        EXPECT_EQ(SheetCell(scene, 0, TotalLine), std::to_string(scene.pl->GetOneScore(0)));
    }
}

TEST(PlayersBanking, TheUpperBonusShowsProgressAt62AndIsWonAndCountedAt63) {
    MatchScene scene;
    scene.store.SetInt(PrefKey::NbPlayers, 1);
    scene.Load();
    // The upper entries start at 24 + 20 + 12 = 56, which leaves 7 to reach 63. They go straight
    // into the record, and that does not work out the bonus; banking does.
    scene.dm->EnterNewScore(0, "six", "24");
    scene.dm->EnterNewScore(0, "five", "20");
    scene.dm->EnterNewScore(0, "four", "12");
    EXPECT_EQ(scene.Record(0, "bonus"), "");
    TextLabel& bonusLabel = *scene.gm->wallIconsTxt[13];
    WallIcons& bonusIcon = *scene.gm->GetBonusWallIcon();

    // Two threes give 6, and 56 + 6 = 62, one short of the bonus. The progress text stands in the
    // bonus entry, but adds nothing to the total.
    scene.BankCategory("three", {3, 3, 1, 1, 2});
    EXPECT_EQ(scene.Record(0, "bonus"), "62/63");
    EXPECT_EQ(bonusLabel.text, "62/63");
    EXPECT_EQ(bonusLabel.color, (Color{0, 86, 122, 255}));
    EXPECT_FALSE(bonusIcon.GetAchieved());
    EXPECT_EQ(scene.pl->GetOneScore(0), 62);
    EXPECT_EQ(SheetCell(scene, 0, 7), "62/63");

    // One die shows a 1, so this bank adds 1 and reaches 63 exactly. The progress text gives way
    // to 35, which now counts: 63 + 35 = 98. No wait is needed before it, because a lone player's
    // wall is reset at once.
    scene.BankCategory("one", {1, 2, 2, 2, 5});
    EXPECT_EQ(scene.Record(0, "bonus"), "35");
    EXPECT_EQ(bonusLabel.text, "35");
    EXPECT_EQ(bonusLabel.color, (Color{255, 255, 255, 255}));
    EXPECT_TRUE(bonusIcon.GetAchieved());
    EXPECT_EQ(bonusIcon.GetObject().GetComponent<Image>()->sprite.name, "grey");
    EXPECT_EQ(scene.pl->GetOneScore(0), 63 + 35);
    EXPECT_EQ(scene.PlayerLabel(0).text, "<smallcaps>Name 1</smallcaps>\n98");
    EXPECT_EQ(SheetCell(scene, 0, 7), "35");
    EXPECT_EQ(SheetCell(scene, 0, TotalLine), "98");
}

// Two players sit down when no count is stored, so player 1 has to bank in between before player 0
// can bank again.
TEST(PlayersBanking, ChanceOfSixSixFiveFourOneBanks22AndTheTotalGrowsBy22) {
    MatchScene scene;
    scene.Load();
    scene.BankCategory("one", {1, 1, 1, 5, 6});
    ASSERT_EQ(scene.pl->GetOneScore(0), 3);
    scene.RunSeconds(1.0);
    // There is no 2 among these dice, so player 1 banks 0 and just passes the turn back.
    scene.BankCategory("two", {1, 3, 3, 5, 6});
    scene.RunSeconds(1.0);
    scene.TakeEvents();

    // Player 0 already has 3 from the ones, and 3 + 22 = 25.
    scene.BankCategory("chance", {6, 6, 5, 4, 1});
    EXPECT_EQ(scene.Record(0, "chance"), "22");
    EXPECT_EQ(scene.pl->GetOneScore(0), 25);
    EXPECT_EQ(scene.PlayerLabel(0).text, "<smallcaps>Name 1</smallcaps>\n25");
    EXPECT_EQ(SheetCell(scene, 0, 13), "22");
    EXPECT_EQ(SheetCell(scene, 0, TotalLine), "25");
    // The turn has passed on, but the wall is still the banker's until it is rebuilt a second
    // later.
    EXPECT_TRUE(scene.Icon("chance").GetAchieved());
    EXPECT_EQ(SoundsIn(scene.TakeEvents()),
              (std::vector<std::string>{"clicDice.mp3", "triangleBank.wav"}));
}

TEST(PlayersBanking, TheWinnerIsTheFirstOfTheHighestTotalsAndPlayerZeroWhenAllAreZero) {
    struct Totals {
        std::vector<int> totals;
        int winner;
    };
    // A later player must be strictly higher to take the lead. In {120, 150, 150} player 1 stays
    // ahead of player 2, and in {90, 30, 90, 89} player 0 stays ahead; with nothing but zeros the
    // index remains 0.
    const Totals cases[] = {
        {{120, 150, 150}, 1}, {{0, 0}, 0}, {{0, 0, 0, 5}, 3}, {{40}, 0}, {{90, 30, 90, 89}, 0}};
    for (const Totals& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.totals));
        MatchScene scene;
        scene.store.SetInt(PrefKey::NbPlayers, static_cast<int>(c.totals.size()));
        scene.Load();
        for (std::size_t p = 0; p < c.totals.size(); ++p) {
            // The wanted total is put into chance directly, so it need not be a sum that five dice
            // can show.
            scene.dm->EnterNewScore(static_cast<int>(p), "chance", std::to_string(c.totals[p]));
            // Without a 1 among the dice this banks 0. It is there to have the total worked out
            // from the record and to hand the turn to the next seat, so player p is on turn in
            // pass p.
            scene.BankCategory("one", {6, 6, 6, 5, 5});
            scene.RunSeconds(1.0);
        }
        for (std::size_t p = 0; p < c.totals.size(); ++p) {
            EXPECT_EQ(scene.pl->GetOneScore(static_cast<int>(p)), c.totals[p]);
        }
        EXPECT_EQ(scene.pl->GetIndexOfHighestScore(), c.winner);
    }
}

TEST(PlayersBanking, BankDoesNothingWithoutASelectionOrDuringAThrow) {
    MatchScene scene;
    scene.Load();
    scene.ShowThrow({2, 2, 3, 3, 3});
    scene.TakeEvents();
    // Dice are showing but no category is chosen, so there is nothing to bank and the turn stays.
    scene.pl->BankScore();
    EXPECT_EQ(scene.gm->GetActivePlayer(), 0);

    scene.Tap("fullhouse");
    // The throw blocks the bank but must not drop the selection: once it is over, the same choice
    // is banked without another tap.
    scene.gm->SetActiveRoll(true);
    scene.pl->BankScore();
    EXPECT_EQ(scene.Record(0, "fullhouse"), "");
    EXPECT_EQ(scene.gm->GetActivePlayer(), 0);

    scene.gm->SetActiveRoll(false);
    scene.pl->BankScore();
    EXPECT_EQ(scene.Record(0, "fullhouse"), "25");
    EXPECT_EQ(scene.gm->GetActivePlayer(), 1);
    // A second press in the frame of the bank finds the selection gone.
    scene.pl->BankScore();
    EXPECT_EQ(scene.gm->GetActivePlayer(), 1);
    // Four presses and one tap leave one click and one bank sound, so the refused presses were
    // silent.
    EXPECT_EQ(SoundsIn(scene.TakeEvents()),
              (std::vector<std::string>{"clicDice.mp3", "triangleBank.wav"}));
}

}  // namespace
}  // namespace match_test
