// The authored game scene's geometry: the board the dice land on, the walls round it, the stands
// that hold kept dice, the camera's portrait view of it all, and real throws that stay on the
// table and can be banked.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "authoring/DieTemplates.h"
#include "authoring/WorldLayout.h"
#include "dice/Dice.h"
#include "dice/DicesLogic.h"
#include "dice/Stand.h"
#include "host/input/TapInput.h"
#include "host/view/CameraRay.h"
#include "match/PlayerLabelStyle.h"
#include "match/WallIcons.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Light.h"
#include "platform/Physics.h"
#include "platform/TextLabel.h"
#include "rules/DataManager.h"
#include "scenes/GameSceneFixture.h"

namespace scene_test {
namespace {

// This is the world height of the board's upper face. The first test ties the authored board to it
// within 1e-4, and the later checks on walls, celebration pieces and resting dice are offsets from
// it.
constexpr float BoardTop = 0.54f;
constexpr float DieHalf = DieEdge / 2;
constexpr ScreenSize Portrait{1080, 1920};

struct WorldBox {
    Vec3 min;
    Vec3 max;
};

// The scene's static boxes are unrotated, so their world box follows from position and scale.
WorldBox BoxOf(const SceneObject& object) {
    // The collider is dereferenced unchecked, so pass only objects that carry a BoxCollider.
    const BoxCollider& collider = *object.GetComponent<BoxCollider>();
    // The centre goes through the object's whole transform, while the half extents only take its
    // scale. A collider of size 1 under a scale of 2 has a half extent of 1 and spans its centre
    // minus 1 to plus 1.
    Vec3 center = object.TransformPoint(collider.center);
    Vec3 half = Vec3::Scale(object.GetLossyScale(), collider.size) * 0.5f;
    return {center - half, center + half};
}

// Keeps the order in which the runner lists its objects, and returns an empty vector when no tag
// matches. Callers that take front() therefore depend on the scene having such an object.
std::vector<SceneObject*> Tagged(SceneRunner& runner, const std::string& tag) {
    std::vector<SceneObject*> found;
    for (SceneObject* object : runner.GetObjects()) {
        if (object->GetTag() == tag) {
            found.push_back(object);
        }
    }
    return found;
}

// As bits, layers 0 and 3 make 1 + 8 = 9, the mask given to the overlap query further down. Change
// one and the other must follow.
bool OnTheFreeSpotLayers(const SceneObject& object) {
    return object.GetLayer() == 0 || object.GetLayer() == 3;
}

class GameSceneGeometryTest : public GameSceneFixture {};

TEST_F(GameSceneGeometryTest, TheBoardIsGroundWithItsTopAt054OffTheFreeSpotLayersUnderEverySpot) {
    Load();
    std::vector<SceneObject*> ground = Tagged(runner, "Ground");
    // This has to stop the test rather than just record a failure, since front() on an empty
    // vector is undefined.
    ASSERT_EQ(ground.size(), 1u);
    const SceneObject& board = *ground.front();
    EXPECT_FALSE(OnTheFreeSpotLayers(board));
    WorldBox box = BoxOf(board);
    EXPECT_NEAR(box.max.y, BoardTop, 1e-4f);
    // The free-spot search draws x in [-3, 3] and z in [-3, 0] for a die's centre.
    EXPECT_LE(box.min.x, -3.0f - DieHalf);
    // A die centred at x = 3 reaches half an edge further, so the board has to extend at least to
    // 3 + DieHalf. The same margin is asked of the other three sides.
    EXPECT_GE(box.max.x, 3.0f + DieHalf);
    EXPECT_LE(box.min.z, -3.0f - DieHalf);
    EXPECT_GE(box.max.z, 0.0f + DieHalf);
    // The five fixed spots are held to a stricter rule than the drawn range: a die there must lie
    // wholly inside, and one that just touches the edge fails.
    for (Vec3 spot : DataManager::GetDicesPositions5()) {
        EXPECT_GT(spot.x - DieHalf, box.min.x);
        EXPECT_LT(spot.x + DieHalf, box.max.x);
        EXPECT_GT(spot.z - DieHalf, box.min.z);
        EXPECT_LT(spot.z + DieHalf, box.max.z);
    }
}

TEST_F(GameSceneGeometryTest, OnlyTheDiceCollideOnTheLayersTheFreeSpotTestLooksAt) {
    Load();
    RunFrames(1);
    for (SceneObject* object : runner.GetObjects()) {
        const BoxCollider* collider = object->GetComponent<BoxCollider>();
        // Triggers are skipped, so one may sit on these layers without failing the test.
        if (collider != nullptr && !collider->isTrigger && OnTheFreeSpotLayers(*object)) {
            EXPECT_NE(object->GetComponent<Dice>(), nullptr) << object->GetName();
        }
    }
    // The dice wait on the board at the start: over its whole surface the free-spot test finds
    // them and nothing else.
    std::array<SceneObject*, 8> found{};
    // The box spans y from 0.56 to 1.24, which starts just above the board's top at 0.54, x from
    // -3.36 to 3.36 and z from -3.36 to 0.36. The buffer has room for eight, so a sixth collider
    // would show up in the count.
    int count =
        runner.GetPhysics().OverlapBox({0.0f, 0.9f, -1.5f}, {3.36f, 0.34f, 1.86f}, {}, 9, found);
    EXPECT_EQ(count, 5);
    for (int i = 0; i < count; ++i) {
        EXPECT_NE(found[static_cast<std::size_t>(i)]->GetComponent<Dice>(), nullptr)
            << found[static_cast<std::size_t>(i)]->GetName();
    }
}

TEST_F(GameSceneGeometryTest, TallWallsOnAllFourSidesCloseTheBoardAndLetTapsThrough) {
    Load();
    WorldBox board = BoxOf(*Tagged(runner, "Ground").front());
    std::vector<WorldBox> walls;
    for (SceneObject* wall : Tagged(runner, "Wall")) {
        const BoxCollider* collider = wall->GetComponent<BoxCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->tappable) << wall->GetName();
        EXPECT_FALSE(OnTheFreeSpotLayers(*wall));
        walls.push_back(BoxOf(*wall));
        EXPECT_GE(walls.back().max.y, BoardTop + 3.0f) << wall->GetName();
    }
    constexpr float touch = 1e-3f;
    // One single wall has to satisfy the whole condition for its side: its inner face meets the
    // board's edge and it runs the full length of that edge. Two half walls would not pass, and
    // with no walls at all any_of yields false.
    auto closes = [&](auto isThatSide) { return std::ranges::any_of(walls, isThatSide); };
    EXPECT_TRUE(closes([&](const WorldBox& w) {
        return std::abs(w.max.x - board.min.x) < touch && w.min.z <= board.min.z &&
               w.max.z >= board.max.z;
    }));
    EXPECT_TRUE(closes([&](const WorldBox& w) {
        return std::abs(w.min.x - board.max.x) < touch && w.min.z <= board.min.z &&
               w.max.z >= board.max.z;
    }));
    EXPECT_TRUE(closes([&](const WorldBox& w) {
        return std::abs(w.max.z - board.min.z) < touch && w.min.x <= board.min.x &&
               w.max.x >= board.max.x;
    }));
    EXPECT_TRUE(closes([&](const WorldBox& w) {
        return std::abs(w.min.z - board.max.z) < touch && w.min.x <= board.min.x &&
               w.max.x >= board.max.x;
    }));
}

TEST_F(GameSceneGeometryTest, EachStandHoldsAKeptDieAtHeight02AndStartsUnlit) {
    Load();
    RunFrames(1);
    for (Stand* stand : gm->GetStands()) {
        ASSERT_NE(stand, nullptr);
        SceneObject& object = stand->GetObject();
        EXPECT_FLOAT_EQ(object.GetPosition().y, -0.45f);
        const BoxCollider* collider = object.GetComponent<BoxCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->tappable);
        EXPECT_FALSE(collider->isTrigger);
        EXPECT_FALSE(OnTheFreeSpotLayers(object));
        // A kept die is centred at height 0.2, so the face it rests on has to lie half an edge
        // lower.
        EXPECT_NEAR(BoxOf(object).max.y, 0.2f - DieHalf, 1e-4f);
        ASSERT_NE(stand->pointLight, nullptr);
        EXPECT_NE(stand->pointLight->GetComponent<Light>(), nullptr);
        EXPECT_FALSE(stand->pointLight->IsActive());
    }
}

TEST_F(GameSceneGeometryTest,
       TheCameraFramesStandsTableWallLabelsAndCelebrationBetweenTheScreenBars) {
    Load();
    RunFrames(1);
    const Camera* camera = nullptr;
    for (SceneObject* object : runner.GetObjects()) {
        if (object->GetComponent<Camera>() != nullptr) {
            camera = object->GetComponent<Camera>();
        }
    }
    ASSERT_NE(camera, nullptr);
    // The shake sets the local y to 0 and moves x about 0, so the rig carries the real place.
    const SceneObject& cameraObject = camera->GetObject();
    EXPECT_NE(cameraObject.GetParent(), nullptr);
    EXPECT_EQ(cameraObject.GetLocalPosition().x, 0.0f);
    EXPECT_EQ(cameraObject.GetLocalPosition().y, 0.0f);

    std::vector<std::pair<std::string, Vec3>> points;
    // All eight corners are added because a box in front of the camera projects inside the outline
    // of its projected corners. If each corner falls within the allowed rectangle, the rest of the
    // box does too.
    auto addCorners = [&points](const std::string& what, const WorldBox& box) {
        for (float x : {box.min.x, box.max.x}) {
            for (float y : {box.min.y, box.max.y}) {
                for (float z : {box.min.z, box.max.z}) {
                    points.emplace_back(what, Vec3{x, y, z});
                }
            }
        }
    };
    addCorners("board", BoxOf(*Tagged(runner, "Ground").front()));
    for (Stand* stand : gm->GetStands()) {
        addCorners("stand", BoxOf(stand->GetObject()));
    }
    // The last icon is left out, and WallKeys has "bonus" in that place. Writing i + 1 < size()
    // also keeps an empty list from wrapping round, as size() - 1 would. The names are only right
    // while the icons follow the order of WallKeys.
    for (std::size_t i = 0; i + 1 < gm->wallIcons.size(); ++i) {
        addCorners(std::string(WallKeys[i]), BoxOf(gm->wallIcons[i]->GetObject()));
    }
    // Four players' labels, two lines of small capitals across the whole of each one's place.
    const Vec3 half{PlayerLabelWidth * WorldLabelScale / 2, 0.45f, 0.0f};
    // A label has no depth, as half.z is 0, so its eight corners fall on four points that are each
    // added twice. The repeats do no harm to the check.
    for (Vec3 label : DataManager::GetPlayersScorePositions4()) {
        addCorners("label", {label - half, label + half});
    }

    // The celebration is copied at the origin, as the controller copies it.
    for (const Template* effect : {&gm->quinboTxtFx, &gm->quinboPartFx}) {
        SceneObject& copy = runner.Instantiate(*effect, Vec3{}, Quat::Identity());
        // Without this an effect that had no pieces would add no points and pass unnoticed.
        ASSERT_FALSE(copy.GetChildren().empty()) << effect->GetName();
        for (const SceneObject* piece : copy.GetChildren()) {
            EXPECT_GT(piece->GetPosition().y, BoardTop + 1.0f) << effect->GetName();
            points.emplace_back(effect->GetName(), piece->GetPosition());
        }
    }

    CameraRay view = CameraRay::Of(*camera, Portrait);
    // Between the bar of lives and switches at the top and the Bank and Roll buttons below.
    const float top = 0.10f * Portrait.height;
    // For a height of 1920 the allowed band runs from 192 to 1651.2, with y counted down from the
    // top of the screen.
    const float bottom = 0.86f * Portrait.height;
    for (const auto& [what, point] : points) {
        auto pixel = view.Project(point);
        ASSERT_TRUE(pixel.has_value()) << what;
        EXPECT_GE(pixel->x, 0.0f) << what;
        EXPECT_LE(pixel->x, static_cast<float>(Portrait.width)) << what;
        EXPECT_GE(pixel->y, top) << what;
        EXPECT_LE(pixel->y, bottom) << what;
    }
}

class GameSceneThrowTest : public GameSceneFixture, public testing::WithParamInterface<int> {
protected:
    // The seed is read before the WithParamInterface base has been constructed, which works
    // because GoogleTest's GetParam is static.
    GameSceneThrowTest() : GameSceneFixture(static_cast<std::uint64_t>(GetParam())) {}
};

TEST_P(GameSceneThrowTest, ThreeThrowsOfTheTurnComeToRestFlatOnTheBoard) {
    Load();
    RunFrames(2);
    WorldBox board = BoxOf(*Tagged(runner, "Ground").front());
    for (int roll = 1; roll <= 3; ++roll) {
        // Each throw gets at most 30 * 60 = 1800 frames, or 30 seconds of scene time, to come to
        // rest and be read.
        ASSERT_TRUE(ThrowAndRead()) << "throw " << roll;
        for (Dice* dice : gm->GetDices()) {
            Vec3 at = dice->GetObject().GetPosition();
            EXPECT_GT(at.x - DieHalf, board.min.x - 1e-3f);
            EXPECT_LT(at.x + DieHalf, board.max.x + 1e-3f);
            EXPECT_GT(at.z - DieHalf, board.min.z - 1e-3f);
            EXPECT_LT(at.z + DieHalf, board.max.z + 1e-3f);
            // On the board, or at most on top of another die.
            EXPECT_GT(at.y, BoardTop + DieHalf - 0.05f);
            // A die lying on the board has its centre at BoardTop + DieHalf, and one lying on
            // another die has it a full edge higher, at BoardTop + 3 * DieHalf. The 0.05 allows
            // for settling.
            EXPECT_LT(at.y, BoardTop + 3 * DieHalf + 0.05f);
            EXPECT_GE(dice->GetDiceValue(), 1);
            EXPECT_LE(dice->GetDiceValue(), 6);
        }
    }
    EXPECT_FALSE(gm->CanRoll());
}

TEST_P(GameSceneThrowTest, AThrowTappedOnTheWallAndBankedScoresForThePlayerOnTurn) {
    Load();
    RunFrames(2);
    ASSERT_TRUE(ThrowAndRead());
    RunFrames(1);
    int sum = 0;
    for (Dice* dice : gm->GetDices()) {
        sum += dice->GetDiceValue();
    }

    TapInput input(runner);
    input.SetScreenSize(Portrait);
    SceneObject& chance = *runner.FindObject("chance");
    // Comparing the object that was hit proves that nothing stands between the camera and the
    // icon.
    ASSERT_EQ(input.TapObject(chance).object, &chance);
    EXPECT_EQ(gm->GetSelectedWallIconName(), "chance");
    RunFrames(1);
    ASSERT_TRUE(runner.FindObject("Bank")->GetComponent<Button>()->Press());

    // The store starts empty, so two players are in the match and index 0 is on turn. Banking
    // writes the score under that index and hands the turn to index 1.
    EXPECT_EQ(gm->dm->GetScoreForOnePlayerForOneKey(0, "chance"), std::to_string(sum));
    EXPECT_EQ(gm->GetActivePlayer(), 1);
    EXPECT_NE(gm->GetPlayersScore()[0]->text.find(std::to_string(sum)), std::string::npos);
}

// Each seed feeds the runner of its own fixture, so the two throw tests become six runs with
// separate scenes.
INSTANTIATE_TEST_SUITE_P(Seeds, GameSceneThrowTest, testing::Values(1, 2, 3));

}  // namespace
}  // namespace scene_test
