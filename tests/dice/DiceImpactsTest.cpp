// The dice's impact sounds in the dice tests' match: a throw is heard blow by blow on the felt, the
// wood and between dice, each at a volume, pitch and pan of its own and never more than a few at
// once; with effects off nothing is heard; and the choices of surface, volume and pan.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dice/DiceImpacts.h"
#include "dice/MatchTable.h"
#include "match/GameManager.h"
#include "menu/AudioManager.h"
#include "platform/PhysicsImpact.h"
#include "platform/SceneObject.h"

namespace dice_test {
namespace {

// Plays whole throws in a match and judges the impact sounds by the host's event log, then tests
// the choices behind them directly. Knocks turns the log into a list in playing order, which the
// throw tests search for surfaces, overlaps and repeated takes. The last two tests throw no dice:
// they call SurfaceOf, VolumeOf and Panned with made-up input.
struct Knock {
    std::string file;
    double time = 0.0;
    float left = 0.0f;
    float right = 0.0f;
    float rate = 1.0f;
};

// The impact sounds the host played since the log began, in order.
std::vector<Knock> Knocks(const MatchTable& match) {
    std::vector<Knock> knocks;
    for (const HostEvent& event : match.table.runner.GetEvents().GetEvents()) {
        // The log holds other events and other sounds too, so both the kind and the file name's
        // prefix are needed to pick out the dice.
        if (event.kind == HostEvent::Kind::Sound && event.subject.starts_with("impact")) {
            knocks.push_back(
                {event.subject, event.time, event.leftVolume, event.rightVolume, event.rate});
        }
    }
    return knocks;
}

// The surface's name in the file: "impactFelt2.wav" is "Felt".
std::string SurfaceIn(const std::string& file) {
    // Skips the 6 letters of "impact" and drops the last 5 characters, a one-digit take number and
    // ".wav": of 15 characters, 4 remain. A two-digit take would leave a digit in the surface's
    // name.
    return file.substr(6, file.size() - 6 - 5);
}

TEST(DiceImpactsTest, ThreeThrowsAreHeardOnEverySurfaceEachBlowItsOwn) {
    MatchTable match;
    match.Load();
    for (int roll = 1; roll <= 3; ++roll) {
        ASSERT_TRUE(match.RollAndSettle()) << "roll " << roll;
    }
    std::vector<Knock> knocks = Knocks(match);
    // Stops the test here when there are too few sounds; the last check reads the first and last
    // of the volumes, which an empty set does not have.
    ASSERT_GE(knocks.size(), 15u) << "five dice, three throws, several blows each";

    std::map<std::string, int> bySurface;
    std::set<float> rates;
    std::set<float> volumes;
    for (std::size_t i = 0; i < knocks.size(); ++i) {
        const Knock& knock = knocks[i];
        SCOPED_TRACE(knock.file + " at " + std::to_string(knock.time));
        ++bySurface[SurfaceIn(knock.file)];
        rates.insert(knock.rate);
        // Panning lowers only the side away from the blow, so the louder side is the blow's own
        // volume.
        volumes.insert(std::max(knock.left, knock.right));
        EXPECT_GT(std::min(knock.left, knock.right), 0.0f) << "both sides hear it";
        EXPECT_LE(std::max(knock.left, knock.right), 1.0f);
        EXPECT_GE(knock.rate, 1.0f - DiceImpacts::PitchSpread);
        EXPECT_LE(knock.rate, 1.0f + DiceImpacts::PitchSpread);
        // Sounds started within the shortest take's length of this one ring with it.
        int ringing = 0;
        for (std::size_t j = 0; j < i; ++j) {
            // The shortest take is 0.045 s at normal pitch and ends soonest at the highest rate,
            // hence the division. Only earlier sounds are counted, so staying below MaxVoices
            // leaves room for this one.
            ringing += knocks[j].time > knock.time - 0.045 / (1 + DiceImpacts::PitchSpread);
        }
        EXPECT_LT(ringing, DiceImpacts::MaxVoices);
        // Only direct neighbours on the same surface are compared: the same felt take may return
        // after a wood sound in between.
        if (i > 0 && SurfaceIn(knocks[i - 1].file) == SurfaceIn(knock.file)) {
            EXPECT_NE(knocks[i - 1].file, knock.file) << "the same take twice running";
        }
    }
    EXPECT_GT(bySurface["Felt"], 0);
    EXPECT_GT(bySurface["Wood"], 0);
    EXPECT_GT(bySurface["Die"], 0);
    // The lookups above add any missing surface to the map, so a size of 3 shows that there is no
    // fourth.
    EXPECT_EQ(bySurface.size(), 3u);
    EXPECT_GT(rates.size(), knocks.size() / 2) << "pitches vary";
    EXPECT_GT(volumes.size(), knocks.size() / 2) << "volumes follow the blows";
    EXPECT_LT(*volumes.begin(), 0.5f * *volumes.rbegin()) << "soft blows are softer";
}

TEST(DiceImpactsTest, WithSoundEffectsOffAThrowIsSilent) {
    MatchTable match;
    match.Load();
    // Effects go off before the roll, and the roll must still settle, so the empty log comes from
    // a real throw.
    match.gm->am->SfxBool(false);
    ASSERT_TRUE(match.RollAndSettle());
    EXPECT_TRUE(Knocks(match).empty());
}

TEST(DiceImpactsTest, TheSurfaceIsTheOtherObjectsByItsTag) {
    MatchTable match;
    match.Load();
    SceneHost& host = match.table.runner;
    // The written return type keeps this a reference to the host's object; a deduced one would be
    // a copy.
    auto tagged = [&](const char* tag) -> SceneObject& {
        SceneObject& object = host.CreateObject(tag);
        object.SetTag(tag);
        return object;
    };
    SceneObject& die = tagged("Dice");
    SceneObject& otherDie = tagged("Dice");
    SceneObject& ground = tagged("Ground");
    SceneObject& wall = tagged("Wall");
    SceneObject& stand = tagged("Untagged");
    // The die comes first in some rows and second in others, since a contact may name its objects
    // in either order. Any tag besides the ground's and the dice's counts as wood, even
    // "Untagged".
    const struct {
        SceneObject* first;
        SceneObject* second;
        DiceImpacts::Surface surface;
    } cases[] = {
        {&die, &ground, DiceImpacts::Surface::Felt},  {&ground, &die, DiceImpacts::Surface::Felt},
        {&die, &otherDie, DiceImpacts::Surface::Die}, {&wall, &die, DiceImpacts::Surface::Wood},
        {&die, &stand, DiceImpacts::Surface::Wood},
    };
    for (const auto& c : cases) {
        PhysicsImpact impact{c.first, c.second, {}, 1.0f};
        EXPECT_EQ(DiceImpacts::SurfaceOf(impact), c.surface)
            << c.first->GetTag() << " on " << c.second->GetTag();
    }
}

TEST(DiceImpactsTest, VolumeRisesWithTheBlowAndThePanFollowsWhereItStruck) {
    EXPECT_EQ(DiceImpacts::VolumeOf(0.0f), 0.0f);
    EXPECT_EQ(DiceImpacts::VolumeOf(0.9f * DiceImpacts::QuietestImpulse), 0.0f);
    // The threshold itself is already heard, while nine tenths of it is silent.
    EXPECT_GT(DiceImpacts::VolumeOf(DiceImpacts::QuietestImpulse), 0.0f);
    EXPECT_EQ(DiceImpacts::VolumeOf(DiceImpacts::LoudestImpulse), 1.0f);
    EXPECT_EQ(DiceImpacts::VolumeOf(10 * DiceImpacts::LoudestImpulse), 1.0f);
    // A quarter of the loudest impulse gives half the volume, as a square root does.
    EXPECT_NEAR(DiceImpacts::VolumeOf(DiceImpacts::LoudestImpulse / 4), 0.5f, 1e-6f);
    float previous = 0.0f;
    for (float impulse = 0.2f; impulse <= 5.0f; impulse += 0.2f) {
        // Each step must be strictly louder, so the volume may not reach its cap of 1 before the
        // last step.
        EXPECT_GT(DiceImpacts::VolumeOf(impulse), previous) << impulse;
        previous = DiceImpacts::VolumeOf(impulse);
    }

    const struct {
        float x;
        float left;
        float right;
    } pans[] = {{0.0f, 0.8f, 0.8f},   {-4.0f, 0.8f, 0.28f}, {4.0f, 0.28f, 0.8f},
                {-9.0f, 0.8f, 0.28f}, {2.0f, 0.54f, 0.8f},  {-1.0f, 0.8f, 0.67f}};
    for (const auto& pan : pans) {
        // The position is divided by the half width 4 and held within -1 and 1, and the far side
        // loses up to 0.65 of the volume. At x = 2 the left is 0.8 * (1 - 0.65 / 2) = 0.54; at -9
        // the right stays at 0.28, as at -4.
        std::array<float, 2> sides = DiceImpacts::Panned(0.8f, pan.x, 4.0f);
        EXPECT_NEAR(sides[0], pan.left, 1e-6f) << pan.x;
        EXPECT_NEAR(sides[1], pan.right, 1e-6f) << pan.x;
    }
}

}  // namespace
}  // namespace dice_test
