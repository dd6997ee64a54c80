// FrameCost: the CPU time of one frame of the game scene without drawing (input, physics steps,
// behaviours, animation, sequences), in three phases of a turn: while the dice roll, while two of
// them travel to the stands, and with everything at rest. Each turn is thrown, two dice go to
// the stands, the scene idles for two seconds and the first free category is banked.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameMatch.h"

namespace {

using bench::Frame;
using bench::GameMatch;

constexpr int Turns = 40;
constexpr int RestFrames = 120;

double ThreadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

class PhaseTimes {
public:
    explicit PhaseTimes(GameMatch& match) : _match(match) {}

    // Runs one frame and keeps its CPU time in that phase.
    void Frame(std::vector<double>& phase) {
        const double start = ThreadCpuMicroseconds();
        _match.runner.RunFrame(bench::Frame);
        phase.push_back(ThreadCpuMicroseconds() - start);
    }

    std::vector<double> rolling;
    std::vector<double> travelling;
    std::vector<double> resting;

private:
    GameMatch& _match;
};

void Report(benchmark::State& state, const std::string& name, const std::vector<double>& times) {
    state.counters[name + "_median_us"] = Percentile(times, 0.5);
    state.counters[name + "_p99_us"] = Percentile(times, 0.99);
    state.counters[name + "_frames"] = static_cast<double>(times.size());
}

// One iteration is one turn.
void BM_GameSceneFrame(benchmark::State& state) {
    GameMatch match;
    PhaseTimes times(match);
    for (auto _ : state) {
        if (!match.Roll()) {
            state.SkipWithError("Roll was never allowed");
            break;
        }
        match.RunUntil([&] { return match.IsThrowRead(); }, 30.0f,
                       [&] { times.Frame(times.rolling); });
        for (std::size_t i = 0; i < 2; ++i) {
            match.dl->DiceClicked(match.gm->GetDices()[i]);
        }
        match.RunUntil([&] { return !match.dl->HasDicesOnMovement(); }, 10.0f,
                       [&] { times.Frame(times.travelling); });
        for (int i = 0; i < RestFrames; ++i) {
            times.Frame(times.resting);
        }
        if (!match.PickFreeCategory()) {
            state.SkipWithError("no category to bank");
            break;
        }
        match.pl->BankScore();
    }
    Report(state, "roll", times.rolling);
    Report(state, "travel", times.travelling);
    Report(state, "rest", times.resting);
}
BENCHMARK(BM_GameSceneFrame)->Iterations(Turns)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
