// StateDump: the JSON picture of a run for --dump-state and the script's dump: the clock, the
// best-play table's origin, the stored preferences, the score records and the coach's tallies,
// the match (with the hint), the menu or the win scene as a player sees them, what the host did
// and every bank.
#pragma once

#include <filesystem>
#include <string>

#include "host/Fault.h"

class BankLog;
class JsonWriter;
class SceneRunner;
class Store;

class StateDump {
public:
    StateDump(SceneRunner& runner, const Store& store, const BankLog& banks);

    std::string ToJson() const;
    [[nodiscard]] Outcome WriteTo(const std::filesystem::path& file) const;

private:
    void WriteClock(JsonWriter& json) const;
    // Where best play's table came from once the game has it ("loaded" from the cache file,
    // "computed", "shipped" beside the browser's page); null before.
    void WriteBestPlay(JsonWriter& json) const;
    void WritePreferences(JsonWriter& json) const;
    void WriteRecords(JsonWriter& json) const;
    // Each player's points given away against best play as the coach counted them (null where no
    // bank was valued, or no player sits).
    void WriteGivenAway(JsonWriter& json) const;
    void WriteMatch(JsonWriter& json) const;
    void WriteEvents(JsonWriter& json) const;
    void WriteBanks(JsonWriter& json) const;

    SceneRunner& _runner;
    const Store& _store;
    const BankLog& _banks;
};
