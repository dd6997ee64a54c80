// Strategy: the best-play engine against its budgets: the whole table on one core (and on every
// core), its size in memory and as bytes, the answer to one position once the table is there, and
// the mean final total of 100,000 solitaire games it plays with fair dice (no physics) beside
// the total it expects; and the same mean for each level of the computer seats.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "rules/BestPlay.h"
#include "rules/ComputerMoves.h"
#include "rules/ScoreRecord.h"
#include "rules/Scoring.h"
#include "rules/StrategyTable.h"

namespace {

constexpr double MiB = 1024.0 * 1024.0;

// The process's resident memory, from the kernel's own count.
double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0.0;
}

int AllCores() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

const StrategyTable& Table() {
    static const StrategyTable table = [] {
        StrategyTable computed;
        computed.Compute(AllCores());
        return computed;
    }();
    return table;
}

ScoreRecord EmptyRecord() {
    ScoreRecord record;
    for (std::string_view key : scoring::CategoryKeys) {
        record.Add(std::string(key), "");
    }
    record.Replace("bonus", scoring::BonusText(record));
    return record;
}

bool HasFreeCategory(const ScoreRecord& record) {
    return std::ranges::any_of(scoring::CategoryKeys, [&](std::string_view key) {
        return key != "bonus" && scoring::IsFree(record, key);
    });
}

struct Position {
    ScoreRecord record;
    scoring::Faces faces;
    int throwsLeft;
};

// One solitaire game of a level's play (best play's for Expert) with fair dice; every position it
// meets goes to `seen` when given.
int PlayGame(const StrategyTable& table, ComputerLevel level, std::mt19937_64& dice,
             std::vector<Position>* seen) {
    std::uniform_int_distribution<int> face(1, 6);
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    ScoreRecord record = EmptyRecord();
    while (HasFreeCategory(record)) {
        const BestPlay play(table, record);
        scoring::Faces faces{};
        for (int& f : faces) {
            f = face(dice);
        }
        for (int throwsLeft = 2; throwsLeft >= 0; --throwsLeft) {
            if (seen != nullptr) {
                seen->push_back({record, faces, throwsLeft});
            }
            const std::vector<PlayChoice> choices = level == ComputerLevel::Easy
                                                        ? std::vector<PlayChoice>{}
                                                        : play.Choices(faces, throwsLeft);
            const computer_moves::Move move =
                computer_moves::Choose(level, faces, record, throwsLeft, choices,
                                       level == ComputerLevel::Good ? draw(dice) : 0.0);
            if (move.banks) {
                record = scoring::AfterBank(record, move.key, faces);
                break;
            }
            const std::array<bool, 5> kept = computer_moves::DiceToKeep(faces, {}, move.kept);
            for (std::size_t d = 0; d < faces.size(); ++d) {
                faces[d] = kept[d] ? faces[d] : face(dice);
            }
        }
    }
    return scoring::Total(record);
}

struct GamesMean {
    double mean = 0.0;
    double standardError = 0.0;
};

// The mean final total of `games` solitaire games of a level on every core, each thread with its
// own seeded dice.
GamesMean SimulateGames(ComputerLevel level, int games) {
    const int threads = AllCores();
    std::vector<double> sums(static_cast<std::size_t>(threads));
    std::vector<double> squares(static_cast<std::size_t>(threads));
    {
        std::vector<std::jthread> pool;
        for (int t = 0; t < threads; ++t) {
            pool.emplace_back([&, t] {
                std::mt19937_64 dice(1000 + static_cast<std::uint64_t>(t));
                for (int game = t; game < games; game += threads) {
                    const double total = PlayGame(Table(), level, dice, nullptr);
                    sums[static_cast<std::size_t>(t)] += total;
                    squares[static_cast<std::size_t>(t)] += total * total;
                }
            });
        }
    }
    double sum = 0.0;
    double square = 0.0;
    for (int t = 0; t < threads; ++t) {
        sum += sums[static_cast<std::size_t>(t)];
        square += squares[static_cast<std::size_t>(t)];
    }
    GamesMean result;
    result.mean = sum / games;
    const double deviation = std::sqrt((square - games * result.mean * result.mean) / (games - 1));
    result.standardError = deviation / std::sqrt(double{static_cast<double>(games)});
    return result;
}

constexpr int SimulatedGames = 100000;

void ComputeTable(benchmark::State& state, int threads) {
    double residentGrowth = 0.0;
    std::size_t bytes = 0;
    double expected = 0.0;
    std::size_t states = 0;
    for (auto _ : state) {
        const double before = ResidentMiB();
        StrategyTable table;
        table.Compute(threads);
        residentGrowth = std::max(residentGrowth, ResidentMiB() - before);
        state.PauseTiming();
        bytes = table.ToBytes().size();
        expected = *table.Remaining(StrategyState{});
        states = table.StateCount();
        state.ResumeTiming();
    }
    state.counters["compute_threads"] = threads;
    state.counters["states"] = static_cast<double>(states);
    state.counters["values_mib"] = static_cast<double>(states * sizeof(double)) / MiB;
    state.counters["resident_growth_mib"] = residentGrowth;
    state.counters["bytes_mib"] = static_cast<double>(bytes) / MiB;
    state.counters["expected_total"] = expected;
}

void BM_StrategyTableOneCore(benchmark::State& state) {
    ComputeTable(state, 1);
}
BENCHMARK(BM_StrategyTableOneCore)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_StrategyTableAllCores(benchmark::State& state) {
    ComputeTable(state, AllCores());
}
BENCHMARK(BM_StrategyTableAllCores)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_StrategyTableFromBytes(benchmark::State& state) {
    const std::vector<std::byte> bytes = Table().ToBytes();
    for (auto _ : state) {
        StrategyTable table;
        if (!table.FromBytes(bytes)) {
            state.SkipWithError("the table's own bytes were refused");
            return;
        }
    }
}
BENCHMARK(BM_StrategyTableFromBytes)->Unit(benchmark::kMillisecond);

// One iteration answers one position met in seeded games: the turn solved and every choice
// valued and sorted, as a hint would ask. The 99th percentile and the slowest answer are counters.
void BM_StrategyAnswer(benchmark::State& state) {
    std::vector<Position> positions;
    std::mt19937_64 dice(7);
    for (int game = 0; game < 50; ++game) {
        PlayGame(Table(), ComputerLevel::Expert, dice, &positions);
    }
    std::size_t next = 0;
    std::vector<double> times;
    for (auto _ : state) {
        const Position& position = positions[next++ % positions.size()];
        const auto start = std::chrono::steady_clock::now();
        const BestPlay play(Table(), position.record);
        benchmark::DoNotOptimize(play.Choices(position.faces, position.throwsLeft));
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::ranges::sort(times);
    state.counters["positions"] = static_cast<double>(positions.size());
    state.counters["p99_us"] = times[times.size() * 99 / 100];
    state.counters["slowest_us"] = times.back();
}
BENCHMARK(BM_StrategyAnswer)->Unit(benchmark::kMicrosecond);

// A level's games against the engine's expected total.
void ReportGames(benchmark::State& state, const GamesMean& games, int count = SimulatedGames) {
    const double expected = *Table().Remaining(StrategyState{});
    state.counters["games"] = count;
    state.counters["mean_total"] = games.mean;
    state.counters["standard_error"] = games.standardError;
    state.counters["expected_total"] = expected;
    state.counters["errors_off"] = (games.mean - expected) / games.standardError;
}

// 100,000 games on every core, and ten times as many: one mean of 100,000 is a single draw that
// falls within one standard error only two times in three, so the longer run shows whether the
// engine's mean closes on its expected total as an exact engine's must.
void BM_StrategySimulatedGames(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    GamesMean games;
    for (auto _ : state) {
        games = SimulateGames(ComputerLevel::Expert, count);
    }
    ReportGames(state, games, count);
}
BENCHMARK(BM_StrategySimulatedGames)
    ->Arg(SimulatedGames)
    ->Arg(10 * SimulatedGames)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

// The same 100,000 games for each level of a computer seat (0 Easy, 1 Good, 2 Expert).
void BM_ComputerLevelGames(benchmark::State& state) {
    const ComputerLevel level = ComputerLevelOf(static_cast<int>(state.range(0)));
    GamesMean games;
    for (auto _ : state) {
        games = SimulateGames(level, SimulatedGames);
    }
    state.SetLabel(std::string(ComputerLevelName(level)));
    ReportGames(state, games);
}
BENCHMARK(BM_ComputerLevelGames)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
