// BankLog: every score banked in the run, seen from outside the game: a category whose record
// entry becomes filled is a bank, made by the player whose record it is, with the faces that the
// dice showed just before the input that made it. Only the latest banks are kept (a match makes at
// most 52), so that a long run does not grow the log without end.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "host/BoundedLog.h"
#include "rules/DataManager.h"

class SceneHost;

struct Bank {
    long long frame = 0;
    double time = 0.0;
    int player = 0;
    std::string key;
    std::array<int, 5> faces{};
    // The text written to the record.
    std::string score;
};

class BankLog {
public:
    // Keeps the dice faces of the match, if any, for a bank that the coming input may make (the
    // bank itself returns the dice to their start spots).
    void NoteFaces(SceneHost& host);
    // Compares the records with those last seen and logs each category newly filled. A record
    // that empties (a new match) is only taken as the new starting point.
    void Update(SceneHost& host);

    static constexpr std::size_t Capacity = 1'000;

    const std::deque<Bank>& GetBanks() const { return _banks.GetEntries(); }
    long long GetDroppedCount() const { return _banks.GetDroppedCount(); }

private:
    // The score texts last seen, by player and by the record's own key order.
    std::array<std::vector<std::string>, DataManager::MaxPlayers> _seen;
    std::array<int, 5> _faces{};
    BoundedLog<Bank> _banks{Capacity};
};
