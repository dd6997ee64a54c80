// The in-game score sheet: the grid of boxes, where a score lands, and the pause while it is open.
#include <gtest/gtest.h>

#include <string>

#include "match/GameManager.h"
#include "match/MatchScene.h"
#include "match/WallIcons.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/PreferenceKeys.h"
#include "platform/ScreenRect.h"
#include "platform/SoundPlayer.h"
#include "platform/TextLabel.h"
#include "sheet/ScoreSheet.h"

namespace match_test {
namespace {

// Index 0 is the corner box; the numbering then runs along a line before it goes down to the next.
SceneObject& Box(MatchScene& scene, std::size_t index) {
    return *scene.ss->GetAllBoxes()[index];
}

std::string BoxText(MatchScene& scene, std::size_t index) {
    return Box(scene, index).GetComponentInChildren<TextLabel>()->text;
}

// The icon image is the second image of a box's hierarchy.
const Image& BoxIcon(MatchScene& scene, std::size_t index) {
    return *Box(scene, index).GetChildren()[0]->GetComponent<Image>();
}

TEST(ScoreSheet, WithTwoPlayersPlayerOnesOnesLandInBoxFiveAndPlayerZerosTotalInBox46) {
    MatchScene scene;
    scene.Load();
    scene.ss->EnterNewScore(1, "one", "3");
    scene.ss->EnterNewScore(0, "total", "120");
    EXPECT_EQ(BoxText(scene, 5), "3");
    EXPECT_EQ(BoxText(scene, 46), "120");
    EXPECT_EQ(Box(scene, 5).GetLocalPosition(), (Vec3{291.0f, -340.0f, 0.0f}));
    EXPECT_EQ(Box(scene, 46).GetLocalPosition(), (Vec3{-97.0f, -1600.0f, 0.0f}));
    EXPECT_EQ(Box(scene, 46).GetParent(), scene.container);
    // The neighbours on both sides are checked too, since an index off by one would put the text
    // there.
    EXPECT_EQ(BoxText(scene, 4), "");
    EXPECT_EQ(BoxText(scene, 45), "total");
    EXPECT_EQ(BoxText(scene, 47), "");
}

// The players share a width of 776: 388 for each of two, 194 for each of four. The left column
// keeps its 194 whatever the count.
TEST(ScoreSheet, ColumnsShareTheWidthOfTheGridBesideTheLeftColumn) {
    struct Columns {
        int players;
        float width;
    };
    for (const Columns columns :
         {Columns{1, 776.0f}, Columns{2, 388.0f}, Columns{3, 776.0f / 3.0f}, Columns{4, 194.0f}}) {
        SCOPED_TRACE(columns.players);
        MatchScene scene;
        scene.store.SetInt(PrefKey::NbPlayers, columns.players);
        scene.Load();
        const std::size_t perLine = static_cast<std::size_t>(columns.players) + 1;
        ASSERT_EQ(scene.ss->GetAllBoxes().size(), 17 * perLine);
        for (std::size_t line = 0; line < 17; ++line) {
            const float y = -250.0f - 90.0f * static_cast<float>(line);
            SceneObject& left = Box(scene, line * perLine);
            EXPECT_EQ(left.GetComponent<ScreenRect>()->size, (Vec2{194.0f, 90.0f}));
            EXPECT_EQ(left.GetLocalPosition(), (Vec3{-388.0f, y, 0.0f}));
            for (std::size_t i = 0; i < perLine - 1; ++i) {
                SceneObject& cell = Box(scene, line * perLine + 1 + i);
                EXPECT_EQ(cell.GetComponent<ScreenRect>()->size, (Vec2{columns.width, 90.0f}));
                // The left column is centred on -388 and 194 wide, so it ends at -388 + 97 = -291,
                // where player 0's column begins. The 0.5 moves from a column's edge to its
                // centre: with three players, the second is at -291 + 1.5 * 258.67 = 97.
                const float x = -291.0f + columns.width * (static_cast<float>(i) + 0.5f);
                // A third of 776 has no exact float value, so x is compared with a tolerance.
                EXPECT_NEAR(cell.GetLocalPosition().x, x, 1e-3f);
                EXPECT_EQ(cell.GetLocalPosition().y, y);
            }
        }
    }
}

TEST(ScoreSheet, AFreshSheetShowsTheNamesTheBonusProgressTheTotalAndLostLinesAndTheLineIcons) {
    MatchScene scene;
    scene.store.SetInt(PrefKey::NbPlayers, 3);
    // One name is stored and two are not, which shows that a stored name replaces the default for
    // its own seat alone.
    scene.store.SetString(PrefKey::PlayerTwoName, "Grace");
    scene.Load();
    const std::size_t perLine = 4;
    EXPECT_EQ(BoxText(scene, 0), "");
    EXPECT_EQ(BoxText(scene, 1), "Name 1");
    EXPECT_EQ(BoxText(scene, 2), "Grace");
    EXPECT_EQ(BoxText(scene, 3), "Name 3");
    for (std::size_t line = 1; line <= 16; ++line) {
        SCOPED_TRACE(line);
        const std::size_t left = line * perLine;
        // Just the total and lost lines have words in the left column; the other lines are told
        // apart by their icon, and the line of names has neither.
        EXPECT_EQ(BoxText(scene, left), line == 15 ? "total" : line == 16 ? "lost" : "");
        const bool hasIcon = line <= static_cast<std::size_t>(SheetIconCount);
        EXPECT_EQ(BoxIcon(scene, left).IsEnabled(), hasIcon);
        if (hasIcon) {
            EXPECT_EQ(BoxIcon(scene, left).sprite.name, "line-icon-" + std::to_string(line));
        }
        for (std::size_t i = 1; i < perLine; ++i) {
            EXPECT_EQ(BoxText(scene, left + i), line == 7 ? "0/63" : "");
            EXPECT_FALSE(BoxIcon(scene, left + i).IsEnabled());
        }
    }
    EXPECT_FALSE(BoxIcon(scene, 0).IsEnabled());
}

// While the sheet is open the announcement of a change of turn and the five-of-a-kind
// celebration stand still, and the sound is quieter; closing it undoes both.
TEST(ScoreSheet, WhileOpenGameTimeStandsStillAndTheVolumeIsLowered) {
    MatchScene scene;
    scene.Load();
    SoundPlayer& sound = scene.runner->GetSound();
    const float volume = sound.GetMasterVolume();
    // The bank starts the change of turn and the next call starts the celebration. Half a second
    // later both are still running, so the pause catches them halfway.
    scene.BankCategory("chance", {1, 2, 3, 4, 6});
    scene.gm->QuinboHasBeenRole();
    scene.RunSeconds(0.5);

    scene.ss->Pause();
    EXPECT_TRUE(scene.blocker->IsActiveSelf());
    EXPECT_TRUE(scene.overlay->IsActiveSelf());
    EXPECT_EQ(scene.runner->GetClock().GetTimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(sound.GetMasterVolume(), volume * 0.25f);
    // At time scale 0 these frames must add nothing to the game's time. It stays at half a second
    // after the bank: the banker's wall, the announcement and the block on dice taps are all still
    // there.
    for (int frame = 0; frame < 600; ++frame) {
        scene.runner->RunFrame(Frame);
    }
    EXPECT_TRUE(scene.Icon("chance").GetAchieved());
    EXPECT_TRUE(scene.nextPlayerName->GetObject().IsActiveSelf());
    EXPECT_TRUE(scene.gm->GetDisableDiceClick());

    scene.ss->Resume();
    EXPECT_FALSE(scene.blocker->IsActiveSelf());
    EXPECT_FALSE(scene.overlay->IsActiveSelf());
    EXPECT_EQ(scene.runner->GetClock().GetTimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(sound.GetMasterVolume(), volume);
    // Game time goes on from 0.5 to 1.1 seconds, past the one second at which the wall is rebuilt
    // for player 1, whose chance is unused.
    scene.RunSeconds(0.6);
    EXPECT_EQ(scene.gm->GetActivePlayer(), 1);
    EXPECT_FALSE(scene.Icon("chance").GetAchieved());
    // At 4.1 seconds the announcement, which lasts about 3.5, has gone. The celebration blocks
    // dice taps for longer, so the last check waits until 7.1.
    scene.RunSeconds(3.0);
    EXPECT_FALSE(scene.nextPlayerName->GetObject().IsActiveSelf());
    scene.RunSeconds(3.0);
    EXPECT_FALSE(scene.gm->GetDisableDiceClick());
}

}  // namespace
}  // namespace match_test
