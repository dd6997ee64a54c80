// The real game killed with SIGKILL at random moments while a script changes settings and names
// in the menu, a few hundred times over: after every kill the store must open as it is (nothing
// moved aside) and hold every write that the game had reported done, each key holding either the
// value of the last reported step or that of the one step in flight.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "LiveQuinbo.h"
#include "host/store/SqliteStore.h"
#include "platform/PreferenceKeys.h"
#include "support/QuinboRun.h"

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
// Each start costs several times more under the sanitizers.
constexpr int RunsPerWorker = 17;
#else
constexpr int RunsPerWorker = 50;
#endif
constexpr int Workers = 6;
constexpr int StepsPerRun = 12;

// What a key holds: absent, an integer or a text.
using Value = std::variant<std::monostate, std::int32_t, std::string>;
using State = std::map<std::string, Value>;

std::string Show(const Value& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        return "(absent)";
    }
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return std::to_string(*number);
    }
    return "\"" + std::get<std::string>(value) + "\"";
}

State ReadState(const SqliteStore& store) {
    State state;
    for (const Preference& preference : AllPreferences) {
        const std::string key(preference.key);
        if (store.HoldsInt(key)) {
            state[key] = store.GetInt(key);
        } else if (store.HoldsString(key)) {
            state[key] = store.GetString(key);
        } else {
            state[key] = std::monostate{};
        }
    }
    return state;
}

bool HasDamagedFiles(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
            return true;
        }
    }
    return false;
}

// One change a player makes in the menu, as script lines, and what it writes.
struct Step {
    std::string lines;
    std::string key;
    Value value;
};

// Steps that each change one key from the state before them: the two switches flip, and a name
// field gets a text no earlier step used.
std::vector<Step> MakeSteps(State state, int worker, int run, std::mt19937& random) {
    static constexpr std::array<std::string_view, 4> NameKeys{
        PrefKey::PlayerOneName, PrefKey::PlayerTwoName, PrefKey::PlayerThreeName,
        PrefKey::PlayerFourName};
    std::vector<Step> steps;
    for (int i = 1; i <= StepsPerRun; ++i) {
        Step step;
        const int kind = std::uniform_int_distribution<int>(0, 5)(random);
        if (kind < 2) {
            const bool music = kind == 0;
            step.key = std::string(music ? PrefKey::MusicOn : PrefKey::SfxOn);
            const auto* was = std::get_if<std::int32_t>(&state[step.key]);
            const bool on = was == nullptr || *was != 1;
            step.value = on ? 1 : 0;
            step.lines = std::string("switch ") + (music ? "MusicSwitch" : "SfxSwitch") +
                         (on ? " on" : " off") + "\n";
        } else {
            const std::size_t field = static_cast<std::size_t>(kind - 2);
            step.key = std::string(NameKeys[field]);
            const std::string name =
                "w" + std::to_string(worker) + "r" + std::to_string(run) + "s" + std::to_string(i);
            step.value = name;
            step.lines = "tap PlayerKind\ntype PlayerField" + std::to_string(field + 1) + " " +
                         name + "\npress NamesClose\n";
        }
        step.lines += "echo " + std::to_string(i) + "\n";
        // Sometimes a frame between steps, so that kills also land while nothing is written.
        if (std::uniform_int_distribution<int>(0, 2)(random) == 0) {
            step.lines += "frames 1\n";
        }
        state[step.key] = step.value;
        steps.push_back(step);
    }
    return steps;
}

// The state after each number of steps, from none to all.
std::vector<State> StatesAfter(const State& base, const std::vector<Step>& steps) {
    std::vector<State> states{base};
    for (const Step& step : steps) {
        State next = states.back();
        next[step.key] = step.value;
        states.push_back(next);
    }
    return states;
}

struct Tally {
    int runs = 0;
    int kills = 0;
    int stepsConfirmed = 0;
    // Kills after which the step in flight had already reached the store.
    int inFlightLanded = 0;
    // Kills inside a transaction: they leave a journal for the next open to roll back.
    int insideTransaction = 0;
    std::vector<std::string> faults;
};

void RunWorker(int worker, const fs::path& folder, Tally& tally) {
    const fs::path store = folder / "prefs.sqlite";
    // One whole run first, so that the first-run values are in place and no later start writes
    // anything of its own.
    const quinbo_run::Outcome first = quinbo_run::Run(
        folder, {"--headless", "--scene", "1", "--frames", "2", "--prefs", store.string()});
    if (first.status != 0) {
        tally.faults.push_back("the first run failed: " + first.err);
        return;
    }
    std::mt19937 random(static_cast<std::uint32_t>(1000 + worker));
    State base = ReadState(SqliteStore(store));
    for (int run = 1; run <= RunsPerWorker; ++run) {
        const std::vector<Step> steps = MakeSteps(base, worker, run, random);
        const std::vector<State> states = StatesAfter(base, steps);
        const fs::path script = folder / "loop.qscript";
        {
            std::ofstream file(script);
            // The turn to the players' station takes a second.
            file << "press ArrowRight\nwait 1.2\n";
            for (const Step& step : steps) {
                file << step.lines;
            }
        }

        LiveQuinbo game(folder, {"--headless", "--scene", "1", "--window", "90x160", "--prefs",
                                 store.string(), "--script", script.string()});
        if (!game.IsStarted()) {
            tally.faults.push_back("cannot start quinbo: " + game.GetError());
            return;
        }
        ++tally.runs;
        const int target = std::uniform_int_distribution<int>(0, StepsPerRun - 1)(random);
        std::vector<std::string> lines;
        while (static_cast<int>(lines.size()) < target) {
            std::optional<std::string> line = game.ReadLine(30000);
            if (!line) {
                break;
            }
            lines.push_back(*line);
        }
        // Before the first step, anywhere in the start-up; later, within a step or two.
        const int delayUs = target == 0 ? std::uniform_int_distribution<int>(0, 400000)(random)
                                        : std::uniform_int_distribution<int>(0, 2000)(random);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
        game.Kill();
        const int status = game.Wait();
        for (const std::string& line : game.RemainingLines()) {
            lines.push_back(line);
        }
        const std::string where =
            "worker " + std::to_string(worker) + ", run " + std::to_string(run) + ": ";
        if (status == 128 + SIGKILL) {
            ++tally.kills;
        } else if (status != 0) {
            tally.faults.push_back(where + "quinbo ended with " + std::to_string(status) + ": " +
                                   game.ErrorOutput());
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] != std::to_string(i + 1)) {
                tally.faults.push_back(where + "line " + std::to_string(i + 1) +
                                       " of the output is \"" + lines[i] + "\"");
            }
        }
        const std::size_t done = std::min(lines.size(), steps.size());
        tally.stepsConfirmed += static_cast<int>(done);

        fs::path journal = store;
        journal += "-journal";
        tally.insideTransaction += fs::exists(journal) ? 1 : 0;
        SqliteStore reopened(store);
        if (!reopened.IsPersistent() || HasDamagedFiles(folder)) {
            tally.faults.push_back(where + "the store did not open as it was");
            return;
        }
        const State now = ReadState(reopened);
        const State& confirmed = states[done];
        const State& inFlight = states[std::min(done + 1, steps.size())];
        for (const auto& [key, value] : now) {
            if (value != confirmed.at(key) && value != inFlight.at(key)) {
                tally.faults.push_back(where + "after step " + std::to_string(done) + " " + key +
                                       " holds " + Show(value) + ", not " +
                                       Show(confirmed.at(key)) + " or " + Show(inFlight.at(key)));
            }
        }
        if (done < steps.size() && now != confirmed) {
            ++tally.inFlightLanded;
        }
        base = now;
    }
}

TEST(Durability, EveryReportedWriteSurvivesAKillAtAnyMoment) {
    quinbo_run::TestFolder folder("durability");
    std::vector<Tally> tallies(Workers);
    std::vector<std::thread> threads;
    for (int worker = 0; worker < Workers; ++worker) {
        const fs::path own = folder.GetPath() / std::to_string(worker);
        fs::create_directories(own);
        threads.emplace_back(RunWorker, worker, own, std::ref(tallies[worker]));
    }
    for (std::thread& thread : threads) {
        thread.join();
    }

    Tally total;
    for (const Tally& tally : tallies) {
        total.runs += tally.runs;
        total.kills += tally.kills;
        total.stepsConfirmed += tally.stepsConfirmed;
        total.inFlightLanded += tally.inFlightLanded;
        total.insideTransaction += tally.insideTransaction;
        for (const std::string& fault : tally.faults) {
            ADD_FAILURE() << fault;
        }
    }
    std::printf(
        "durability: %d runs, %d killed (%d inside a transaction), %d confirmed steps "
        "kept, %d kills after the step in flight had reached the store\n",
        total.runs, total.kills, total.insideTransaction, total.stepsConfirmed,
        total.inFlightLanded);
    EXPECT_EQ(total.runs, Workers * RunsPerWorker);
    // Nearly every run must end by the kill, or the test shows nothing.
    EXPECT_GE(total.kills, total.runs * 9 / 10);
}

}  // namespace
