// Scoring: valuing a throw of five real dice in all thirteen categories, and a whole bank
// (valuation, records, bonus, totals, labels and sheet, and the hand-over to the next player),
// in the authored game scene of four players.
#include <benchmark/benchmark.h>

#include "GameMatch.h"

namespace {

using bench::Categories;
using bench::GameMatch;

// Throws until the dice are read; the benchmark stops with an error when the game never lets it.
bool ThrowAndRead(GameMatch& match, benchmark::State& state) {
    if (!match.Roll() || !match.RunUntil([&] { return match.IsThrowRead(); }, 30.0f)) {
        state.SkipWithError("the dice could not be thrown and read");
        return false;
    }
    return true;
}

void BM_ValueThirteenCategories(benchmark::State& state) {
    GameMatch match;
    if (!ThrowAndRead(match, state)) {
        return;
    }
    const int player = match.gm->GetActivePlayer();
    for (auto _ : state) {
        for (std::string_view category : Categories) {
            benchmark::DoNotOptimize(match.pl->CalculateScore(category, player, true));
        }
    }
}
BENCHMARK(BM_ValueThirteenCategories);

// One iteration is one bank; 48 are twelve rounds of four players, every category but the last
// round's, so that the match never ends within the run.
void BM_BankScore(benchmark::State& state) {
    GameMatch match;
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = ThrowAndRead(match, state) && match.PickFreeCategory();
        state.ResumeTiming();
        if (!ready) {
            state.SkipWithError("no category to bank");
            break;
        }
        match.pl->BankScore();
    }
}
BENCHMARK(BM_BankScore)->Iterations(48)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
