// The fairness of the authored die on real Bullet: over a few thousand seeded throws of five dice
// from their start spots, as the game throws them, each face comes up a sixth of the time on a
// match's first throw (uniformly random spawn orientation), on later throws (from where the dice
// landed) and on the first throw of a later turn (back on the start spots, turned as they landed),
// and the face that was up before a throw comes up again no more often than any other (a die that
// only spun in place would show it far more often), and the face read does not depend on the face
// that was up before (the chi-square of the transitions). Also measures the simulated seconds
// until a thrown die is at rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

#include "dice/DiceTable.h"
#include "dice/RandomOrientation.h"
#include "rules/DataManager.h"

namespace dice_test {
namespace {

// Rounds of three throws of five dice each. Sanitized debug builds run two fifths of them.
#ifdef NDEBUG
constexpr int Rounds = 600;
#else
constexpr int Rounds = 240;
#endif
constexpr std::uint64_t Seed = 20261222;
// Critical values at a significance of 0.001: chi-square with 5 degrees of freedom for the faces,
// and the one-sided normal quantile for the share of throws that show the face that was up.
constexpr double FacesCritical = 20.515;
constexpr double SameFaceCritical = 3.09;
// Chi-square with 25 degrees of freedom for the face read against the face that was up before.
constexpr double TransitionsCritical = 52.62;
constexpr float MaxSecondsToRest = 30;

struct Tally {
    // Throws by the face up before the throw and the face read after it (1 to 6 at 0 to 5).
    std::array<std::array<int, 6>, 6> byFaceBefore{};
    int throws = 0;
    std::vector<float> dieSeconds;

    int Faces(int after) const {
        int count = 0;
        for (const auto& row : byFaceBefore) {
            count += row[static_cast<std::size_t>(after)];
        }
        return count;
    }
    int KeptTheFace() const {
        int count = 0;
        for (std::size_t face = 0; face < 6; ++face) {
            count += byFaceBefore[face][face];
        }
        return count;
    }
    // Against a sixth for every face.
    double FacesChiSquare() const {
        double expected = throws / 6.0;
        double sum = 0;
        for (int after = 0; after < 6; ++after) {
            sum += (Faces(after) - expected) * (Faces(after) - expected) / expected;
        }
        return sum;
    }
    // How far the share of throws that show again the face that was up lies above a sixth, in
    // standard deviations.
    double SameFaceExcess() const {
        double p = 1.0 / 6.0;
        return (KeptTheFace() - throws * p) / std::sqrt(throws * p * (1 - p));
    }
    // Against a face read that does not depend on the face that was up before.
    double IndependenceChiSquare() const {
        double sum = 0;
        for (const auto& row : byFaceBefore) {
            double rowTotal = std::accumulate(row.begin(), row.end(), 0.0);
            for (int after = 0; after < 6; ++after) {
                double expected = rowTotal * Faces(after) / throws;
                double observed = row[static_cast<std::size_t>(after)];
                sum += expected > 0 ? (observed - expected) * (observed - expected) / expected : 0;
            }
        }
        return sum;
    }
};

float Mean(const std::vector<float>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0f) / static_cast<float>(values.size());
}

float Percentile95(std::vector<float> values) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(0.95 * static_cast<double>(values.size() - 1))];
}

class DiceFairnessTest : public testing::Test {
protected:
    void SetUp() override {
        table.Load();
        for (const Vec3& spot : DataManager::GetDicesPositions5()) {
            dice.push_back(&table.AddDie(spot, RandomOrientation(table.runner.GetRandom())));
        }
        table.RunFrames(2);
    }

    // Throws the five dice and waits until each is at rest with a face read; tallies the faces,
    // each die's time to rest and the time until all five rest.
    void ThrowAll(Tally& tally) {
        std::array<int, 5> upBefore{};
        std::array<float, 5> restAfter{};
        for (std::size_t i = 0; i < dice.size(); ++i) {
            upBefore[i] = UpFace(dice[i]->GetObject());
            dice[i]->RollDice();
            restAfter[i] = -1;
        }
        float t = 0;
        bool allAtRest = false;
        while (!allAtRest && t < MaxSecondsToRest) {
            table.runner.RunFrame(Frame);
            t += Frame;
            allAtRest = true;
            for (std::size_t i = 0; i < dice.size(); ++i) {
                if (restAfter[i] < 0 && dice[i]->IsStopped()) {
                    restAfter[i] = t;
                }
                allAtRest = allAtRest && restAfter[i] >= 0;
            }
        }
        ASSERT_TRUE(allAtRest) << "the dice were still rolling after " << t << " s";
        throwSeconds.push_back(t);
        for (std::size_t i = 0; i < dice.size(); ++i) {
            const int value = dice[i]->GetDiceValue();
            ASSERT_EQ(value, UpFace(dice[i]->GetObject()));
            ++tally.byFaceBefore[static_cast<std::size_t>(upBefore[i] - 1)]
                                [static_cast<std::size_t>(value - 1)];
            ++tally.throws;
            tally.dieSeconds.push_back(restAfter[i]);
        }
    }

    // Every die back on its start spot, as at the end of a turn; turned at random when respawned.
    void BackToTheStartSpots(bool respawn) {
        for (Dice* die : dice) {
            die->ReInitDice();
            if (respawn) {
                die->GetObject().SetRotation(RandomOrientation(table.runner.GetRandom()));
            }
        }
        table.runner.RunFrame(Frame);
    }

    static void Report(const char* name, const Tally& tally) {
        std::printf("%-20s %5d throws, faces 1-6:", name, tally.throws);
        for (int after = 0; after < 6; ++after) {
            std::printf(" %d", tally.Faces(after));
        }
        std::printf(
            ", chi-square %.2f; against the face up before: chi-square %.2f, same face "
            "%.3f; seconds to rest: mean %.2f, 95th percentile %.2f\n",
            tally.FacesChiSquare(), tally.IndependenceChiSquare(),
            static_cast<double>(tally.KeptTheFace()) / tally.throws,
            static_cast<double>(Mean(tally.dieSeconds)),
            static_cast<double>(Percentile95(tally.dieSeconds)));
        for (std::size_t before = 0; before < 6; ++before) {
            std::printf("    up before %zu:", before + 1);
            for (int count : tally.byFaceBefore[before]) {
                std::printf(" %4d", count);
            }
            std::printf("\n");
        }
    }

    DiceTable table{Seed};
    std::vector<Dice*> dice;
    std::vector<float> throwSeconds;
};

TEST_F(DiceFairnessTest, EveryFaceComesUpASixthOfTheTimeOnFirstAndLaterThrows) {
    Tally first;
    Tally later;
    Tally nextTurn;
    for (int round = 0; round < Rounds; ++round) {
        BackToTheStartSpots(true);
        ASSERT_NO_FATAL_FAILURE(ThrowAll(first));
        ASSERT_NO_FATAL_FAILURE(ThrowAll(later));
        BackToTheStartSpots(false);
        ASSERT_NO_FATAL_FAILURE(ThrowAll(nextTurn));
    }
    Report("first throw (spawn)", first);
    Report("later throw", later);
    Report("first throw (reset)", nextTurn);
    std::printf("five dice at rest after: mean %.2f s, 95th percentile %.2f s\n",
                static_cast<double>(Mean(throwSeconds)),
                static_cast<double>(Percentile95(throwSeconds)));

    for (const Tally* tally : {&first, &later, &nextTurn}) {
        EXPECT_LT(tally->FacesChiSquare(), FacesCritical);
        EXPECT_LT(tally->SameFaceExcess(), SameFaceCritical);
        EXPECT_LT(tally->IndependenceChiSquare(), TransitionsCritical);
    }
    EXPECT_LT(Percentile95(throwSeconds), 6.0f);
}

}  // namespace
}  // namespace dice_test
