// The authored dice: fifteen skins in the menu's skin order, each a rigid cube on layer 3 with
// its Dice behaviour and six face sensors that read the face opposite the one on the ground; and
// the random spawn orientation, which favours no face.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>

#include "dice/DiceSide.h"
#include "dice/DiceTable.h"
#include "dice/RandomOrientation.h"
#include "host/scene/SeededRandom.h"
#include "platform/BoxCollider.h"
#include "platform/MeshRenderer.h"

namespace dice_test {
namespace {

// The name lists are compared by index, not as sets, because dice are picked by skin number: a
// skin that is moved or renamed fails here even when all fifteen are still present.
TEST(DiceTemplatesTest, ThereIsOneTemplatePerSkinInTheSkinOrder) {
    const std::array<std::string, 15> skinOrder{
        "marbleBlue",      "marbleGreen", "marbleGrey",  "marbleGreyRed",   "marblePink",
        "marblePinkBlack", "marbleRed",   "marbleWhite", "marbleWhitePink", "marbleWhiteRed",
        "woodBlack",       "woodBlue",    "woodGreen",   "woodPink",        "woodRed"};
    std::vector<Template> templates = DieTemplates();
    // Stops the test on a mismatch, since the loop below indexes the templates by the length of
    // skinOrder.
    ASSERT_EQ(templates.size(), skinOrder.size());
    std::set<std::string> colours;
    for (std::size_t i = 0; i < skinOrder.size(); ++i) {
        EXPECT_EQ(templates[i].GetName(), skinOrder[i]);
        EXPECT_EQ(DieSkins[i].name, skinOrder[i]);
        const Color c = DieSkins[i].color;
        colours.insert(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
    }
    EXPECT_EQ(colours.size(), skinOrder.size()) << "every skin has its own base colour";
}

class DiceTemplateBuildTest : public testing::TestWithParam<int> {};

// Runs once per skin. The same index picks the entry in DieSkins and the die that AddDie builds,
// so a wrong pairing shows in the name, material and colour.
TEST_P(DiceTemplateBuildTest, EachDieIsARigidCubeWithSixSensorsReadingTheOppositeFace) {
    const DieSkin& skin = DieSkins[static_cast<std::size_t>(GetParam())];
    DiceTable table;
    table.Load();
    Dice& dice = table.AddDie({0, 2, 0}, {}, GetParam());
    SceneObject& die = dice.GetObject();

    EXPECT_EQ(die.GetName(), skin.name);
    EXPECT_EQ(die.GetTag(), "Dice");
    EXPECT_EQ(die.GetLayer(), DieLayer);
    auto* box = die.GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isTrigger);
    EXPECT_TRUE(box->tappable);
    EXPECT_EQ(box->size, (Vec3{DieEdge, DieEdge, DieEdge}));
    auto* body = die.GetComponent<RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->mass, 1.0f, 1e-6f);
    EXPECT_NEAR(body->maxAngularVelocity, 14.0f, 1e-6f);
    auto* renderer = die.GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->mesh, "die");
    EXPECT_EQ(renderer->material.name, skin.name);
    EXPECT_EQ(renderer->material.color, skin.color);
    EXPECT_EQ(dice.forceMode, ForceMode::Force);
    EXPECT_EQ(dice.forceAmount, 10.0f);
    EXPECT_EQ(DiceTestAccess::Coordinator(dice), nullptr) << "no GameManager in this scene";

    // Must hold before the loop, which reads six entries of diceSides.
    ASSERT_EQ(dice.diceSides.size(), 6u);
    std::set<int> values;
    for (std::size_t i = 0; i < 6; ++i) {
        const int face = static_cast<int>(i) + 1;
        const DiceSide* side = dice.diceSides[i];
        SceneObject& sensor = side->GetObject();
        EXPECT_EQ(sensor.GetParent(), &die);
        // Sensor i sits just outside face i + 1 and reads the face opposite it.
        const Vec3 normal = DieFaceNormals[i];
        // The dot product with the face's normal measures how far out the sensor sits along that
        // normal: half an edge plus 0.02.
        EXPECT_NEAR(Vec3::Dot(sensor.GetLocalPosition(), normal), DieEdge / 2 + 0.02f, 1e-5f);
        // The sensor that touches the ground belongs to the bottom face, so it carries the value
        // of the top one: the sensor of face 1 reads 6, that of face 3 reads 4.
        EXPECT_EQ(side->sideValue, 7 - face);
        const auto* slab = sensor.GetComponent<BoxCollider>();
        ASSERT_NE(slab, nullptr);
        EXPECT_TRUE(slab->isTrigger);
        // Picks the slab's thickness along the face's axis. The absolute values matter: with a
        // normal of (0, -1, 0) the plain dot product would be negative and pass for a slab of any
        // thickness.
        EXPECT_LT(
            Vec3::Dot(slab->size, {std::fabs(normal.x), std::fabs(normal.y), std::fabs(normal.z)}),
            0.05f);
        values.insert(side->sideValue);
        // The face layout: opposite faces sum to seven.
        EXPECT_EQ(DieFaceNormals[static_cast<std::size_t>(6 - face)], -normal);
    }
    EXPECT_EQ(values, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

// The upper bound is excluded, so this runs skins 0 to 14; it has to grow with DieSkins.
INSTANTIATE_TEST_SUITE_P(Skins, DiceTemplateBuildTest, testing::Range(0, 15),
                         [](const testing::TestParamInfo<int>& test) {
                             return std::string(
                                 DieSkins[static_cast<std::size_t>(test.param)].name);
                         });

// Chi-square of observed counts against equal shares.
double ChiSquare(const std::vector<int>& counts) {
    double total = 0;
    for (int count : counts) {
        total += count;
    }
    // Needs a non-empty list with at least one count, or the divisions have a zero divisor.
    double expected = total / static_cast<double>(counts.size());
    double sum = 0;
    for (int count : counts) {
        // With 10000 expected, a face seen 10100 times adds 100 * 100 / 10000 = 1.
        sum += (count - expected) * (count - expected) / expected;
    }
    return sum;
}

TEST(DiceTemplatesTest, TheRandomOrientationIsAUnitQuaternionThatFavoursNoFaceAndNoDirection) {
    // The fixed seed gives the same draws on each run, so the statistical limits below cannot fail
    // by chance from one run to the next.
    SeededRandom random(2024);
    constexpr int Draws = 60000;
    std::vector<int> upFaces(6, 0);
    // The height of a rotated axis is uniform in [-1, 1] for a uniform rotation (Archimedes).
    std::vector<int> heights(10, 0);
    Vec3 meanAxis;
    for (int i = 0; i < Draws; ++i) {
        Quat q = RandomOrientation(random);
        ASSERT_NEAR(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z, 1.0f, 1e-5f);
        int up = 0;
        // Face 0 is the first candidate, so the search starts at 1; here faces are counted from
        // zero, as in DieFaceNormals.
        for (int face = 1; face < 6; ++face) {
            if (q.Rotate(DieFaceNormals[face]).y > q.Rotate(DieFaceNormals[up]).y) {
                up = face;
            }
        }
        ++upFaces[static_cast<std::size_t>(up)];
        Vec3 axis = q.Rotate({1, 0, 0});
        // Maps a height in [-1, 1] to ten equal bins: 0.25 gives 6.25, so bin 6. A height of
        // exactly 1 gives 10, which the min brings back to the last bin.
        int bin = std::min(9, static_cast<int>((axis.y + 1) * 5));
        ++heights[static_cast<std::size_t>(bin)];
        meanAxis = meanAxis + axis * (1.0f / Draws);
    }
    // Critical values at a significance of 0.001: 20.5 for 5 degrees of freedom, 27.9 for 9.
    EXPECT_LT(ChiSquare(upFaces), 20.5);
    EXPECT_LT(ChiSquare(heights), 27.9);
    // Evenly spread unit vectors cancel out, leaving a mean of about 1 / sqrt(60000) = 0.004, well
    // under the limit; a lean towards one direction would leave a longer one.
    EXPECT_LT(meanAxis.Length(), 0.02f);
}

// Two generators with one seed stay in step only while they are drawn from alike, so the twin
// makes the three expected draws itself and then both must give the same next number.
TEST(DiceTemplatesTest, TheRandomOrientationDrawsThreeFloatsInZeroToOne) {
    SeededRandom random(9);
    SeededRandom twin(9);
    RandomOrientation(random);
    for (int i = 0; i < 3; ++i) {
        twin.RangeFloat(0, 1);
    }
    // The wide range makes it very unlikely that generators out of step agree by accident.
    EXPECT_EQ(random.RangeInt(0, 1 << 30), twin.RangeInt(0, 1 << 30));
}

}  // namespace
}  // namespace dice_test
