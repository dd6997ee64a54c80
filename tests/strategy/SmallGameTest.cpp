// On games with one or two categories left, the engine's expected totals equal those of an
// exhaustive search written here from the rules core alone: every order of every throw, every
// subset of dice kept, every bank through scoring::AfterBank.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "Records.h"
#include "rules/BestPlay.h"
#include "rules/StrategyTable.h"

namespace {

constexpr int SortedCodes = 7 * 7 * 7 * 7 * 7;

int SortedCode(scoring::Faces faces) {
    std::ranges::sort(faces);
    int code = 0;
    for (int face : faces) {
        code = code * 7 + face;
    }
    return code;
}

std::string RecordText(const ScoreRecord& record) {
    std::string text;
    for (const auto& [key, score] : record) {
        text += key + "=" + score + ";";
    }
    return text;
}

// Best play by brute force: the points still to come, from a record's turn start or after a
// throw, memoised by record and sorted faces.
class ExhaustiveSearch {
public:
    double TurnStart(const ScoreRecord& record) {
        const std::string text = RecordText(record);
        if (const auto found = _turnStarts.find(text); found != _turnStarts.end()) {
            return found->second;
        }
        double value = 0.0;
        if (HasFreeCategory(record)) {
            double sum = 0.0;
            Memo& memo = _afterThrow[text];
            ForEachOutcome(5, [&](const std::array<int, 5>& dice) {
                sum += AfterThrow(record, memo, {dice[0], dice[1], dice[2], dice[3], dice[4]}, 2);
            });
            value = sum / 7776.0;
        }
        _turnStarts[text] = value;
        return value;
    }

    double Bank(const ScoreRecord& record, std::string_view key, const scoring::Faces& faces) {
        const ScoreRecord after = scoring::AfterBank(record, key, faces);
        return scoring::Total(after) - scoring::Total(record) + TurnStart(after);
    }

    // The value of keeping the dice of `kept` (a bit per die) and throwing the others.
    double Keep(const ScoreRecord& record, const scoring::Faces& faces, int kept, int throwsLeft) {
        return Keep(record, _afterThrow[RecordText(record)], faces, kept, throwsLeft);
    }

    double AfterThrow(const ScoreRecord& record, const scoring::Faces& faces, int throwsLeft) {
        return AfterThrow(record, _afterThrow[RecordText(record)], faces, throwsLeft);
    }

private:
    struct Memo {
        Memo() {
            for (auto& layer : values) {
                layer.assign(SortedCodes, -1.0);
            }
            for (auto& layer : keeps) {
                layer.assign(SortedCodes, -1.0);
            }
        }
        // By throws left and sorted faces: after a throw, and keeping those faces (0 for a die
        // thrown again).
        std::array<std::vector<double>, 3> values;
        std::array<std::vector<double>, 3> keeps;
    };

    // Memoised by the kept faces: the same dice kept from any throw give the same value.
    double Keep(const ScoreRecord& record, Memo& memo, const scoring::Faces& faces, int kept,
                int throwsLeft) {
        scoring::Faces keptFaces{};
        for (int d = 0; d < 5; ++d) {
            keptFaces[static_cast<std::size_t>(d)] =
                (kept >> d & 1) != 0 ? faces[static_cast<std::size_t>(d)] : 0;
        }
        double& slot = memo.keeps[static_cast<std::size_t>(throwsLeft)]
                                 [static_cast<std::size_t>(SortedCode(keptFaces))];
        if (slot >= 0.0) {
            return slot;
        }
        const int thrown = 5 - __builtin_popcount(static_cast<unsigned>(kept));
        double sum = 0.0;
        int outcomes = 0;
        ForEachOutcome(thrown, [&](const std::array<int, 5>& dice) {
            scoring::Faces next = faces;
            int t = 0;
            for (int d = 0; d < 5; ++d) {
                if ((kept >> d & 1) == 0) {
                    next[static_cast<std::size_t>(d)] = dice[static_cast<std::size_t>(t++)];
                }
            }
            sum += AfterThrow(record, memo, next, throwsLeft - 1);
            ++outcomes;
        });
        slot = sum / outcomes;
        return slot;
    }

    double AfterThrow(const ScoreRecord& record, Memo& memo, const scoring::Faces& faces,
                      int throwsLeft) {
        double& slot = memo.values[static_cast<std::size_t>(throwsLeft)]
                                  [static_cast<std::size_t>(SortedCode(faces))];
        if (slot >= 0.0) {
            return slot;
        }
        double best = -1.0;
        for (std::string_view key : scoring::CategoryKeys) {
            if (key != "bonus" && scoring::IsFree(record, key)) {
                best = std::max(best, Bank(record, key, faces));
            }
        }
        for (int kept = 0; throwsLeft > 0 && kept < 31; ++kept) {
            best = std::max(best, Keep(record, memo, faces, kept, throwsLeft));
        }
        slot = best;
        return best;
    }

    // Every order of `count` fair dice.
    template <typename Visit>
    static void ForEachOutcome(int count, Visit visit) {
        std::array<int, 5> dice{1, 1, 1, 1, 1};
        while (true) {
            visit(dice);
            int d = 0;
            while (d < count && dice[static_cast<std::size_t>(d)] == 6) {
                dice[static_cast<std::size_t>(d++)] = 1;
            }
            if (d == count) {
                return;
            }
            ++dice[static_cast<std::size_t>(d)];
        }
    }

    std::map<std::string, double> _turnStarts;
    std::map<std::string, Memo> _afterThrow;
};

struct SmallGame {
    const char* name;
    ScoreRecord record;
    // A throw whose every choice is checked, with the throws left.
    scoring::Faces faces;
    int throwsLeft;
};

std::vector<SmallGame> SmallGames() {
    return {
        // Only five fives of a kind of 4 reach the bonus, with the raise; five 3s meet a three box
        // at 0, five 6s a six box with points (a full house by the joker).
        {"fours and full house, the bonus at 20, quinbo 50",
         RecordWithFree({{"one", "4"},
                         {"two", "6"},
                         {"three", "0"},
                         {"five", "15"},
                         {"six", "18"},
                         {"quinbo", "50"}},
                        {"four", "fullhouse"}),
         {4, 4, 4, 6, 6},
         2},
        {"small straight and chance, quinbo 0",
         RecordWithFree({{"quinbo", "0"}}, {"small", "chance"}),
         {1, 2, 3, 5, 5},
         1},
        {"threes and large straight, the three box empty, quinbo 150",
         RecordWithFree({{"quinbo", "150"}, {"six", "30"}}, {"three", "large"}),
         {3, 3, 3, 3, 5},
         2},
        {"the five-of-a-kind box alone", RecordWithFree({}, {"quinbo"}), {2, 2, 2, 5, 6}, 2},
    };
}

TEST(SmallGameTest, ExpectedTotalsMatchAnExhaustiveSearch) {
    for (const SmallGame& game : SmallGames()) {
        SCOPED_TRACE(game.name);
        ExhaustiveSearch search;
        StrategyTable table;
        table.Compute(StrategyState::FromRecord(game.record));
        const BestPlay play(table, game.record);
        ASSERT_TRUE(play.IsKnown());
        const int total = scoring::Total(game.record);
        EXPECT_NEAR(play.ExpectedFinalTotal(), total + search.TurnStart(game.record), 1e-9);

        const std::vector<PlayChoice> choices = play.Choices(game.faces, game.throwsLeft);
        ASSERT_FALSE(choices.empty());
        for (const PlayChoice& choice : choices) {
            int kept = 0;
            for (int d = 0; d < 5; ++d) {
                kept |= choice.keptDice[static_cast<std::size_t>(d)] ? 1 << d : 0;
            }
            const double expected =
                choice.banks ? search.Bank(game.record, choice.key, game.faces)
                             : search.Keep(game.record, game.faces, kept, game.throwsLeft);
            EXPECT_NEAR(choice.expectedTotal, total + expected, 1e-9)
                << (choice.banks ? "bank " : "keep ") << choice.key << " " << kept;
        }
        EXPECT_NEAR(choices.front().expectedTotal,
                    total + search.AfterThrow(game.record, game.faces, game.throwsLeft), 1e-9);
    }
}

}  // namespace
