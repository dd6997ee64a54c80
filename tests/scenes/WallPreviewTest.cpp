// After each throw every free icon of the authored wall shows under it what the throw would score
// there, as the rules value it; the selected icon shows its large value instead, and nothing is
// previewed while the dice roll or once the turn has passed.
#include <gtest/gtest.h>

#include <string>

#include "dice/DicesLogic.h"
#include "match/WallIcons.h"
#include "platform/Button.h"
#include "platform/TextLabel.h"
#include "rules/DataManager.h"
#include "rules/Scoring.h"
#include "scenes/GameSceneFixture.h"

namespace scene_test {
namespace {

class WallPreviewTest : public GameSceneFixture {
protected:
    void SetUp() override {
        Load();
        RunFrames(2);
    }

    TextLabel& Preview(std::string_view key) { return *Icon(key).preview; }
    WallIcons& Icon(std::string_view key) { return *Object(key).GetComponent<WallIcons>(); }
    bool Shown(std::string_view key) { return Preview(key).GetObject().IsActive(); }

    // Every free icon but the bonus shows the rules' value of the faces; used ones show none.
    void ExpectPreviewsOfTheThrow(std::string_view selected = "") {
        const scoring::Faces faces = DicesLogic::SetValueOfDices(gm->GetDices());
        const ScoreRecord& record = gm->dm->GetScoreForOnePlayer(gm->GetActivePlayer());
        for (std::size_t i = 0; i + 1 < WallKeys.size(); ++i) {
            const std::string_view key = WallKeys[i];
            SCOPED_TRACE(std::string(key));
            if (!scoring::IsFree(record, key) || key == selected) {
                EXPECT_FALSE(Shown(key));
                continue;
            }
            ASSERT_TRUE(Shown(key));
            EXPECT_EQ(Preview(key).text,
                      std::to_string(scoring::ValueOfBank(key, faces, record).score));
        }
    }

    void ExpectNoPreview() {
        for (std::size_t i = 0; i + 1 < WallKeys.size(); ++i) {
            EXPECT_FALSE(Shown(WallKeys[i])) << WallKeys[i];
        }
    }
};

TEST_F(WallPreviewTest, EveryFreeIconShowsWhatTheThrowWouldScoreThere) {
    ExpectNoPreview();
    EXPECT_EQ(Object("bonus").GetComponent<WallIcons>()->preview, nullptr);
    ASSERT_TRUE(ThrowAndRead());
    RunFrames(1);
    ExpectPreviewsOfTheThrow();

    // The selected icon shows its large value in place of its small one, and back.
    Object("chance").GetComponent<Behaviour>()->OnTap();
    ExpectPreviewsOfTheThrow("chance");
    Object("brelan").GetComponent<Behaviour>()->OnTap();
    ExpectPreviewsOfTheThrow("brelan");

    // Nothing while the dice roll; the next throw's values once they lie still.
    ASSERT_TRUE(ComponentOf<Button>("Roll").Press());
    ExpectNoPreview();
    for (int frame = 0; frame < 30 * 60 && gm->GetActiveRoll(); ++frame) {
        runner.RunFrame(Frame);
    }
    ExpectPreviewsOfTheThrow();
}

TEST_F(WallPreviewTest, ABankEndsThePreviewsAndAUsedCategoryShowsNoneAgain) {
    ASSERT_TRUE(ThrowAndRead());
    Object("chance").GetComponent<Behaviour>()->OnTap();
    RunFrames(1);
    ASSERT_TRUE(ComponentOf<Button>("Bank").Press());
    ExpectNoPreview();
    // The second player banks the six; then the first, whose chance is used, banks it too; then
    // the second again, whose six is used.
    for (int turn = 0; turn < 2; ++turn) {
        RunFrames(90);
        ASSERT_TRUE(ThrowAndRead());
        RunFrames(1);
        ExpectPreviewsOfTheThrow();
        Object("six").GetComponent<Behaviour>()->OnTap();
        RunFrames(1);
        ASSERT_TRUE(ComponentOf<Button>("Bank").Press());
    }
    RunFrames(90);
    ASSERT_TRUE(ThrowAndRead());
    RunFrames(1);
    ASSERT_EQ(gm->GetActivePlayer(), 1);
    EXPECT_FALSE(Shown("six"));
    EXPECT_TRUE(Shown("chance"));
    ExpectPreviewsOfTheThrow();
}

}  // namespace
}  // namespace scene_test
