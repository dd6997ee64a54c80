// The match's set-up: the table layout for one to four players, the dice's start orientations,
// the stored choices (damaged ones included) and the sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "authoring/DieTemplates.h"
#include "dice/Dice.h"
#include "dice/Stand.h"
#include "match/GameManager.h"
#include "match/MatchScene.h"
#include "platform/Button.h"
#include "platform/MeshRenderer.h"
#include "platform/PreferenceKeys.h"
#include "platform/Switch.h"
#include "platform/TextLabel.h"
#include "rules/DataManager.h"
#include "rules/PlayersLogic.h"
#include "sheet/ScoreSheet.h"

namespace match_test {
namespace {

// Neighbouring labels stand 2.4 apart and the row is centred on x = 0, so label i of n stands at
// (i - (n - 1) / 2) * 2.4. With four players the first is at -1.5 * 2.4 = -3.6 and the last at
// 3.6; a single label falls on 0.
TEST(MatchSetUp, PlayersLabelsStandAPlaceApartAndCentredWithTheFirstPlayerOnTurn) {
    struct Layout {
        int players;
        std::vector<float> xs;
    };
    const Layout layouts[] = {
        {1, {0.0f}}, {2, {-1.2f, 1.2f}}, {3, {-2.4f, 0.0f, 2.4f}}, {4, {-3.6f, -1.2f, 1.2f, 3.6f}}};
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.players);
        MatchScene scene;
        // The count has to be in the store before Load, because the labels and score records are
        // laid out from it there.
        scene.store.SetInt(PrefKey::NbPlayers, layout.players);
        scene.Load();
        // Stops here on a wrong count, since the loop below indexes the labels by the expected
        // places.
        ASSERT_EQ(scene.gm->GetPlayersScore().size(), layout.xs.size());
        for (std::size_t i = 0; i < layout.xs.size(); ++i) {
            TextLabel& label = scene.PlayerLabel(static_cast<int>(i));
            const Vec3 place = label.GetObject().GetPosition();
            EXPECT_NEAR(place.x, layout.xs[i], 1e-5f);
            EXPECT_EQ(place.y, 5.1f);
            EXPECT_EQ(place.z, 4.9f);
            EXPECT_EQ(label.text, "<smallcaps>Name " + std::to_string(i + 1) + "</smallcaps>\n 0");
            // Seat 0 opens the match, so its label alone is white and at size 6; the others wait
            // in grey at half that size.
            const bool onTurn = i == 0;
            EXPECT_EQ(label.fontSize, onTurn ? 6.0f : 3.0f);
            EXPECT_EQ(label.color,
                      onTurn ? (Color{255, 255, 255, 255}) : (Color{180, 180, 180, 255}));
        }
    }
}

// Before the first throw the dice lie flat on the board, not in the air; a tap on one does
// nothing yet, and Roll takes each up to the throw's height before it falls.
TEST(MatchSetUp, BeforeTheFirstThrowTheDiceLieFlatOnTheBoardAndRollTakesThemUp) {
    MatchScene scene;
    scene.Load();
    // The board's top lies at 0.54, a die's half edge is 0.55.
    constexpr float OnTheBoard = 0.54f + DieEdge / 2;
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        Dice& dice = *scene.gm->GetDices()[i];
        SceneObject& die = dice.GetObject();
        EXPECT_NEAR(die.GetPosition().y, OnTheBoard, 1e-5f);
        // Rotating a face normal and taking its y gives the cosine of its angle to the vertical.
        // The largest over the faces belongs to the one nearest to pointing up, and it reaches 1
        // when the die lies flat, whichever number that face bears.
        float straightest = 0.0f;
        for (Vec3 normal : DieFaceNormals) {
            straightest = std::max(straightest, die.GetRotation().Rotate(normal).y);
        }
        EXPECT_NEAR(straightest, 1.0f, 1e-5f) << "a face straight up";
        EXPECT_TRUE(dice.IsStopped());
        dice.OnTap();
        EXPECT_FALSE(dice.GetMovingToStand()) << "nothing to keep before a throw";
    }
    ASSERT_TRUE(scene.roll->Press());
    scene.RunFrames(1);
    for (std::size_t i = 0; i < 5; ++i) {
        // At rest a die's centre is at 0.54 + 0.55 = 1.09, so a height above 1.8 after a single
        // frame shows that the press lifted the die rather than letting it start from the board.
        EXPECT_GT(scene.gm->GetDices()[i]->GetObject().GetPosition().y, 1.8f) << i;
    }
}

TEST(MatchSetUp, DiceAndStandsStartAtTheirSpotsEachDieInAnOrientationOfItsOwn) {
    MatchScene scene;
    scene.Load();
    // Die i, stand i and entry i of both tables belong together, so a change in the order of one
    // list has to be made in the others too.
    const auto diceSpots = DataManager::GetDicesPositions5();
    const auto standSpots = DataManager::GetStandsPositions5();
    // Equal entries collapse in a set, so its size at the end tells whether two dice started with
    // the same four components.
    std::set<std::array<float, 4>> orientations;
    for (std::size_t i = 0; i < 5; ++i) {
        SceneObject& die = scene.gm->GetDices()[i]->GetObject();
        EXPECT_EQ(die.GetPosition(), diceSpots[i]);
        const Quat q = die.GetRotation();
        // The squares of a rotation quaternion's components must add up to 1; otherwise rotating
        // the face normals would also stretch them, and reading the upper face would go wrong.
        EXPECT_NEAR(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z, 1.0f, 1e-5f);
        orientations.insert({q.w, q.x, q.y, q.z});
        EXPECT_EQ(scene.gm->GetStands()[i]->GetObject().GetPosition(), standSpots[i]);
        // The manager keeps its own list of stand positions besides the stand objects, and the two
        // have to agree.
        EXPECT_EQ(scene.gm->GetPositionsStands()[i], standSpots[i]);
    }
    EXPECT_EQ(orientations.size(), 5u);
}

// An index that fits its table is used as it is. One that doesn't gives way to skin 7 or carpet 2,
// and where the table is too short even for that, to entry 0.
TEST(MatchSetUp, StoredChoicesOutsideTheTablesPlayAsTheFirstRunChoiceOrTheFirstEntry) {
    struct Choice {
        int storedDice;
        int storedCarpet;
        // The sizes of the dice and carpet tables the scene is loaded with.
        SceneOptions tables;
        std::size_t dieSkin;
        std::string carpetMaterial;
    };
    // With 15 skins and 4 carpets the last valid indices are 14 and 3, so 15 and 4 are the first
    // to be refused, as are negative ones. In the last row 9 doesn't fit 5 skins and neither does
    // the fallback 7, which leaves 0; with 2 carpets, 5 and the fallback 2 are both out as well.
    const Choice choices[] = {
        {3, 1, {15, 4}, 3, "Carpet1"},  {14, 3, {15, 4}, 14, "Carpet3"},
        {15, 4, {15, 4}, 7, "Carpet2"}, {-1, -7, {15, 4}, 7, "Carpet2"},
        {9, 5, {5, 2}, 0, "Carpet0"},
    };
    for (const Choice& choice : choices) {
        SCOPED_TRACE(std::to_string(choice.storedDice) + " " + std::to_string(choice.storedCarpet));
        MatchScene scene;
        scene.store.SetInt(PrefKey::CurrentDice, choice.storedDice);
        scene.store.SetInt(PrefKey::CurrentCarpet, choice.storedCarpet);
        scene.Load(choice.tables);
        for (Dice* die : scene.gm->GetDices()) {
            // A missing die ends the test here, before the next line dereferences it.
            ASSERT_NE(die, nullptr);
            EXPECT_EQ(die->GetObject().GetName(), DieSkins[choice.dieSkin].name);
        }
        EXPECT_EQ(scene.carpet->GetComponent<MeshRenderer>()->material.name, choice.carpetMaterial);
    }
}

// The stored number is clamped to 1 to 4: 0 and -3 play as 1, 5 and 40 as 4. The manager, the
// score records and the sheet must all work from the clamped number, or indices made from one
// would miss in another.
TEST(MatchSetUp, APlayerCountOutsideOneToFourPlaysAsTheNearestEverywhere) {
    struct Count {
        int stored;
        int plays;
    };
    for (const Count count : {Count{0, 1}, Count{-3, 1}, Count{5, 4}, Count{40, 4}}) {
        SCOPED_TRACE(count.stored);
        MatchScene scene;
        scene.store.SetInt(PrefKey::NbPlayers, count.stored);
        scene.Load();
        EXPECT_EQ(scene.gm->GetNbPlayers(), count.plays);
        EXPECT_EQ(scene.gm->GetPlayersScore().size(), static_cast<std::size_t>(count.plays));
        // The sheet has 17 lines, with a left box and one box per player on each: 17 * 2 = 34
        // boxes for one player, 17 * 5 = 85 for four.
        EXPECT_EQ(scene.ss->GetAllBoxes().size(), static_cast<std::size_t>(17 * (count.plays + 1)));
        // The last seat can play a whole turn: its record, total, label and column all exist.
        for (int turn = 0; turn < count.plays; ++turn) {
            // Chance is the sum of the dice, here 6 + 6 + 5 + 4 + 1 = 22. Seats bank in order, so
            // the last pass of the loop is the last seat's turn.
            scene.BankCategory("chance", {6, 6, 5, 4, 1});
            // With several players the wall changes over to the next one a second after a bank, so
            // the loop waits before it taps an icon again.
            scene.RunSeconds(1.0);
        }
        EXPECT_EQ(scene.Record(count.plays - 1, "chance"), "22");
        EXPECT_EQ(scene.pl->GetOneScore(count.plays - 1), 22);
        // Each seat has banked once, which brings the turn back to player 0 and moves the round
        // from 1 to 2.
        EXPECT_EQ(scene.gm->GetTurnCount(), 2);
    }
}

TEST(MatchSetUp, SetUpShowsTheLivesHidesTheBlockerSetsTheVibrationSwitchAndLoadsTheSounds) {
    for (int vibrateOn : {0, 1}) {
        SCOPED_TRACE(vibrateOn);
        MatchScene scene;
        scene.store.SetInt(PrefKey::NbLives, 3);
        scene.store.SetInt(PrefKey::VibrateOn, vibrateOn);
        scene.Load();
        EXPECT_EQ(scene.txtHeart->text, "3");
        EXPECT_FALSE(scene.blocker->IsActiveSelf());
        EXPECT_EQ(scene.vibrate->GetIsOn(), vibrateOn == 1);
        // Putting the switch into its stored position must not count as a flip by the player,
        // which would change the stored value.
        EXPECT_EQ(scene.store.GetInt(PrefKey::VibrateOn), vibrateOn);
        // Drops whatever the set-up itself caused, so that the list checked below holds just the
        // four sounds played here.
        scene.TakeEvents();

        GameManager& gm = *scene.gm;
        // The ids are handed out when the sounds are loaded, so they say nothing by themselves.
        // Playing them in a known order and comparing the file names shows that each id leads to
        // its own sound.
        for (int id :
             {gm.xyQuinboFileId, gm.clickDiceFileId, gm.plockRollFileId, gm.xyBankFileId}) {
            gm.PlaySound(id, 1.0f, 1.0f);
        }
        EXPECT_EQ(SoundsIn(scene.TakeEvents()),
                  (std::vector<std::string>{"quinboFull.mp3", "clicDice.mp3", "clicRoll.wav",
                                            "triangleBank.wav"}));
    }
}

}  // namespace
}  // namespace match_test
