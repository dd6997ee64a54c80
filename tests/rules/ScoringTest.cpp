// The category evaluation of DicesLogic on real dice of a real scene, and the five-of-a-kind
// test against the active player's record.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "authoring/GameScene.h"
#include "dice/Dice.h"
#include "dice/DicesLogic.h"
#include "host/scene/SceneRunner.h"
#include "match/GameManager.h"
#include "platform/PreferenceKeys.h"
#include "rules/DataManager.h"
#include "rules/ScoringCases.h"
#include "support/MemoryStore.h"

// The score functions of DicesLogic are run on the five dice of the authored game scene, whose
// faces the tests set by hand through this access class. Show puts a throw on the dice, and
// SetValueOfDices turns them back into plain numbers. The straight tests take the dice themselves
// and sort them, so a test that needs a known order has to call Show again. The five-of-a-kind
// check also reads the active player's quinbo entry, so those tests write records first.
class DiceTestAccess {
public:
    static void SetFace(Dice& dice, int face) { dice._diceValue = face; }
};

// Forwards to SortDices. The access classes stand outside the unnamed namespace, because a class
// inside it would be a different type from one that a header names as a friend.
class DicesLogicTestAccess {
public:
    static std::span<Dice*> SortDices(std::span<Dice*> dices, std::string_view orderBy) {
        return DicesLogic::SortDices(dices, orderBy);
    }
};

namespace {

constexpr float Frame = 1.0f / 60.0f;
using Faces = std::array<int, 5>;

// The game scene as authored: the records, the controller with the dice coordinator beside it,
// and the five dice it spawns. Faces are set by hand after the first frame, when no die has been
// thrown, so nothing moves them.
class ScoringTest : public testing::Test {
protected:
    void SetUp() override {
        // Stored before the scene is loaded, since the records are sized from this count when
        // DataManager is created. Players 0 and 1 then both have one.
        store.SetInt(PrefKey::NbPlayers, 2);
        runner.RegisterScene(GameSceneIndex, BuildGameScene);
        ASSERT_TRUE(runner.LoadScene(GameSceneIndex));
        runner.RunFrame(Frame);
        SceneObject* controller = runner.FindObject("GameManager");
        ASSERT_NE(controller, nullptr);
        gm = controller->GetComponent<GameManager>();
        logic = controller->GetComponent<DicesLogic>();
        dice = gm->GetDices();
        ASSERT_NE(gm->dm, nullptr);
        ASSERT_EQ(gm->dm, runner.FindObject("DataManager")->GetComponent<DataManager>());
    }

    // Sets faces by position in the fixture's array, whatever order an earlier sort left the dice
    // in. It returns that same array, so a sort through the result reorders the fixture too.
    std::array<Dice*, 5>& Show(const Faces& faces) {
        for (std::size_t i = 0; i < dice.size(); ++i) {
            DiceTestAccess::SetFace(*dice[i], faces[i]);
        }
        return dice;
    }

    Faces FacesOfDice() const { return DicesLogic::SetValueOfDices(dice); }

    MemoryStore store;
    SceneRunner runner{store, 1};
    GameManager* gm = nullptr;
    DicesLogic* logic = nullptr;
    // Holds its own five pointers, copied from the controller in SetUp; the dice they point to are
    // those of the scene.
    std::array<Dice*, 5> dice{};
};

std::string Describe(const Faces& faces) {
    std::string text;
    for (int face : faces) {
        text += std::to_string(face) + " ";
    }
    return text;
}

TEST_F(ScoringTest, EveryCategoryValuesTheFacesAsTheRulesSay) {
    for (const ScoringCase& scoring : ScoringCases) {
        SCOPED_TRACE(Describe(scoring.faces));
        std::array<Dice*, 5>& shown = Show(scoring.faces);
        // Taken before the straight tests below reorder the dice. The other categories work on
        // these plain values.
        const Faces values = DicesLogic::SetValueOfDices(shown);
        CategoryValues actual{};
        for (int face = 1; face <= 6; ++face) {
            // Face 1 goes to column 0 and face 6 to column 5, which leaves the combinations to
            // start at column 6.
            actual[static_cast<std::size_t>(face - 1)] = DicesLogic::GetOneToSixScore(face, values);
        }
        // The second argument is how many equal faces are needed. For 4, 1, 4, 4, 4 both 3 and 4
        // are met, and each scores the sum of all five dice, 17.
        actual[6] = DicesLogic::GetBrelanAndCarreScore(values, 3);
        actual[7] = DicesLogic::GetBrelanAndCarreScore(values, 4);
        actual[8] = DicesLogic::GetFullHouseScore(values);
        actual[9] = DicesLogic::GetSmallScore(shown);
        actual[10] = DicesLogic::GetLargeScore(shown);
        actual[11] = DicesLogic::GetChanceScore(values);
        EXPECT_EQ(actual, scoring.expected);
        EXPECT_EQ(logic->GetHasQuinbo(values), scoring.quinbo);
    }
}

TEST_F(ScoringTest, SetValueOfDicesReadsEachDieInTheOrderOfTheDice) {
    // A die that has not been thrown reads 99, a value outside 1 to 6, so it cannot pass for a
    // real face.
    EXPECT_EQ(FacesOfDice(), (Faces{99, 99, 99, 99, 99}));
    Show({4, 1, 6, 1, 3});
    EXPECT_EQ(FacesOfDice(), (Faces{4, 1, 6, 1, 3}));
}

TEST_F(ScoringTest, SortDicesIsAscendingOnlyForAscAndSortsTheGivenArray) {
    struct Order {
        std::string_view orderBy;
        Faces expected;
    };
    // Just the exact text \"Asc\" sorts upwards. Anything else, even \"asc\" or an empty text,
    // sorts downwards without an error.
    const Order orders[] = {{"Asc", {1, 1, 3, 4, 6}},
                            {"Desc", {6, 4, 3, 1, 1}},
                            {"asc", {6, 4, 3, 1, 1}},
                            {"", {6, 4, 3, 1, 1}}};
    for (const Order& order : orders) {
        SCOPED_TRACE(std::string(order.orderBy));
        Show({4, 1, 6, 1, 3});
        // Two dice show a 1, so equal faces alone would not reveal one die listed twice and
        // another lost. Comparing the pointers with this copy does.
        const std::array<Dice*, 5> before = dice;
        std::span<Dice*> sorted = DicesLogicTestAccess::SortDices(dice, order.orderBy);
        // The span returned must view the array passed in, which shows that the sort works in
        // place and not on a copy.
        EXPECT_EQ(sorted.data(), dice.data());
        EXPECT_EQ(FacesOfDice(), order.expected);
        EXPECT_TRUE(std::ranges::is_permutation(dice, before));
    }
}

TEST_F(ScoringTest, BothStraightTestsLeaveTheMatchArrayAscending) {
    for (auto straight : {&DicesLogic::GetSmallScore, &DicesLogic::GetLargeScore}) {
        Show({4, 1, 6, 1, 3});
        const std::array<Dice*, 5> before = dice;
        // The score is ignored on purpose; what counts is the order the call leaves behind. Show
        // restores the unsorted faces for the second function.
        straight(dice);
        EXPECT_EQ(FacesOfDice(), (Faces{1, 1, 3, 4, 6}));
        EXPECT_TRUE(std::ranges::is_permutation(dice, before));
    }
}

TEST_F(ScoringTest, AQuinboEntryOfZeroBlocksTheFiveOfAKind) {
    struct QuinboCase {
        std::string entry;
        Faces faces;
        bool expected;
    };
    // An entry of \"0\" is what blocks five equal faces; blank, \"50\" and \"150\" all let them
    // count. Four equal faces fail whatever the entry holds.
    const QuinboCase cases[] = {
        {"", {3, 3, 3, 3, 3}, true},   {"0", {3, 3, 3, 3, 3}, false},
        {"50", {3, 3, 3, 3, 3}, true}, {"150", {3, 3, 3, 3, 3}, true},
        {"", {3, 3, 3, 3, 4}, false},  {"50", {4, 3, 3, 3, 3}, false},
        {"0", {1, 2, 3, 4, 5}, false},
    };
    for (const QuinboCase& quinbo : cases) {
        SCOPED_TRACE("entry \"" + quinbo.entry + "\", faces " + Describe(quinbo.faces));
        // Player 0 is the active player at the start, so this is the entry that GetHasQuinbo
        // reads.
        gm->dm->EnterNewScore(0, "quinbo", quinbo.entry);
        EXPECT_EQ(logic->GetHasQuinbo(quinbo.faces), quinbo.expected);
    }
}

TEST_F(ScoringTest, GetHasQuinboReadsTheActivePlayersEntry) {
    EXPECT_EQ(gm->GetActivePlayer(), 0);
    // Only player 1 gets the blocking zero. The same five fives then count for player 0, fail for
    // player 1, and count again on the way back, so the answer cannot have been remembered from an
    // earlier call.
    gm->dm->EnterNewScore(1, "quinbo", "0");
    const Faces fives{5, 5, 5, 5, 5};
    EXPECT_TRUE(logic->GetHasQuinbo(fives));
    gm->SetActivePlayer(1);
    EXPECT_FALSE(logic->GetHasQuinbo(fives));
    gm->SetActivePlayer(0);
    EXPECT_TRUE(logic->GetHasQuinbo(fives));
}

}  // namespace
