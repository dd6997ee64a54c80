// The match shows and counts best play as the engine values it: with the bulb on, after each
// seeded throw the hint marks exactly the dice that the engine's best choice keeps (or makes the
// best category glow once banking is best) with its expected final total under the bulb; the
// coach's tally after a deliberately poor bank is the engine's difference between the best choice
// and that bank; and a game whose table is not there yet shows no hint and counts nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dice/DicesLogic.h"
#include "host/strategy/StrategyFile.h"
#include "match/BestPlayHint.h"
#include "match/WallIcons.h"
#include "platform/Button.h"
#include "platform/PreferenceKeys.h"
#include "platform/Switch.h"
#include "platform/TextLabel.h"
#include "rules/BestPlay.h"
#include "rules/Coach.h"
#include "rules/DataManager.h"
#include "rules/StrategyTable.h"
#include "scenes/GameSceneFixture.h"
#include "sheet/ScoreSheet.h"
#include "support/SharedBestPlayTable.h"

namespace scene_test {
namespace {

class BestPlayHintTest : public GameSceneFixture {
protected:
    // The source made ready before the scene asks, as a headless run has it.
    void Start(bool hintOn, bool withTable = true) {
        store.SetInt(PrefKey::HintOn, hintOn ? 1 : 0);
        if (withTable) {
            const std::filesystem::path cacheFile = quinbo_run::SharedBestPlayTable();
            runner.GetBackgroundBestPlay().Prepare([cacheFile] { return cacheFile; }, 4, true);
            ASSERT_TRUE(runner.GetBackgroundBestPlay().WaitUntilReady());
            ASSERT_TRUE(LoadStrategyTable(cacheFile, table));
        }
        Load();
        RunFrames(2);
        hint = gm->GetObject().GetComponent<BestPlayHint>();
    }

    // The engine's own choices for the player on turn after this throw.
    std::vector<PlayChoice> EngineChoices() {
        const BestPlay play(table, gm->dm->GetScoreForOnePlayer(gm->GetActivePlayer()));
        return play.Choices(DicesLogic::SetValueOfDices(gm->GetDices()),
                            GameManager::MaxRollsPerTurn - gm->GetRollCount());
    }

    bool Shown(std::string_view name) { return Object(name).IsActive(); }
    bool MarkShown(std::size_t die) { return Shown("KeepMark" + std::to_string(die)); }
    const std::string& TotalShown() { return ComponentOf<TextLabel>("HintTotal").text; }

    StrategyTable table;
    BestPlayHint* hint = nullptr;
};

TEST_F(BestPlayHintTest, AfterEachThrowTheHintMarksTheEnginesBestKeepOrMakesItsBankGlow) {
    Start(true);
    // Before the first throw: the expectation of the turn's start, nothing marked.
    const BestPlay start(table, gm->dm->GetScoreForOnePlayer(0));
    EXPECT_EQ(TotalShown(), coach::PointsText(start.ExpectedFinalTotal()));
    for (int throwMade = 1; throwMade <= GameManager::MaxRollsPerTurn; ++throwMade) {
        SCOPED_TRACE("throw " + std::to_string(throwMade));
        ASSERT_TRUE(ThrowAndRead());
        const std::vector<PlayChoice> choices = EngineChoices();
        ASSERT_FALSE(choices.empty());
        const PlayChoice& best = choices.front();
        ASSERT_TRUE(hint->GetBest().has_value());
        EXPECT_EQ(hint->GetBest()->banks, best.banks);
        for (std::size_t die = 0; die < 5; ++die) {
            EXPECT_EQ(MarkShown(die), !best.banks && best.keptDice[die]) << "die " << die;
        }
        EXPECT_EQ(Shown("HintGlow"), best.banks);
        if (best.banks) {
            EXPECT_EQ(hint->GetBest()->key, best.key);
            EXPECT_EQ(Object("HintGlow").GetPosition(), Object(best.key).GetPosition());
        }
        EXPECT_TRUE(Shown("HintTotal"));
        EXPECT_EQ(TotalShown(), coach::PointsText(best.expectedTotal));
    }
    // After the third throw no keep is left: banking is best, and its category glows.
    EXPECT_TRUE(Shown("HintGlow"));
}

TEST_F(BestPlayHintTest, TheBulbIsOffByDefaultShowsNothingAndIsStoredWhenTurnedOn) {
    Start(false);
    EXPECT_FALSE(ComponentOf<Switch>("HintSwitch").GetIsOn());
    ASSERT_TRUE(ThrowAndRead());
    for (std::size_t die = 0; die < 5; ++die) {
        EXPECT_FALSE(MarkShown(die));
    }
    EXPECT_FALSE(Shown("HintGlow"));
    EXPECT_FALSE(Shown("HintTotal"));

    ComponentOf<Switch>("HintSwitch").SetIsOn(true);
    RunFrames(1);
    EXPECT_EQ(store.GetInt(PrefKey::HintOn), 1);
    EXPECT_TRUE(Shown("HintTotal"));
    EXPECT_EQ(TotalShown(), coach::PointsText(EngineChoices().front().expectedTotal));
}

TEST_F(BestPlayHintTest, ThePointsAPoorBankGivesAwayAreTheEnginesDifference) {
    Start(false);
    ASSERT_TRUE(ThrowAndRead());
    // The worst bank of this throw, with two throws left.
    const std::vector<PlayChoice> choices = EngineChoices();
    const PlayChoice& best = choices.front();
    const PlayChoice worst = *std::min_element(
        choices.begin(), choices.end(), [](const PlayChoice& a, const PlayChoice& b) {
            return (a.banks ? a.expectedTotal : 1e9) < (b.banks ? b.expectedTotal : 1e9);
        });
    ASSERT_TRUE(worst.banks);
    const double lost = best.expectedTotal - worst.expectedTotal;
    ASSERT_GT(lost, 1.0);

    Object(worst.key).GetComponent<WallIcons>()->OnTap();
    RunFrames(1);
    ASSERT_TRUE(ComponentOf<Button>("Bank").Press());
    ASSERT_TRUE(gm->dm->GetGivenAway(0).has_value());
    EXPECT_NEAR(*gm->dm->GetGivenAway(0), lost, 1e-9);
    EXPECT_FALSE(gm->dm->GetGivenAway(1).has_value());

    // The score sheet's line of points given away shows the tally.
    bool onSheet = false;
    for (SceneObject* box : gm->GetObject().GetComponent<ScoreSheet>()->GetAllBoxes()) {
        onSheet =
            onSheet || box->GetComponentInChildren<TextLabel>()->text == coach::PointsText(lost);
    }
    EXPECT_TRUE(onSheet);
}

TEST_F(BestPlayHintTest, TheBestBankGivesAwayNothing) {
    Start(false);
    for (int throwMade = 1; throwMade <= GameManager::MaxRollsPerTurn; ++throwMade) {
        ASSERT_TRUE(ThrowAndRead());
    }
    const PlayChoice best = EngineChoices().front();
    ASSERT_TRUE(best.banks);
    Object(best.key).GetComponent<WallIcons>()->OnTap();
    RunFrames(1);
    ASSERT_TRUE(ComponentOf<Button>("Bank").Press());
    EXPECT_EQ(gm->dm->GetGivenAway(0), 0.0);
}

TEST_F(BestPlayHintTest, BeforeTheTableIsThereNoHintShowsAndNoBankIsCounted) {
    Start(true, false);
    ASSERT_TRUE(ThrowAndRead());
    RunFrames(1);
    EXPECT_FALSE(hint->GetBest().has_value());
    for (std::size_t die = 0; die < 5; ++die) {
        EXPECT_FALSE(MarkShown(die));
    }
    EXPECT_FALSE(Shown("HintGlow"));
    EXPECT_FALSE(Shown("HintTotal"));
    Object("chance").GetComponent<WallIcons>()->OnTap();
    RunFrames(1);
    ASSERT_TRUE(ComponentOf<Button>("Bank").Press());
    EXPECT_FALSE(gm->dm->GetGivenAway(0).has_value());
}

}  // namespace
}  // namespace scene_test
