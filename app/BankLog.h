// BankLog: every score banked in the run, seen from outside the game: a category whose record
// entry becomes filled is a bank, made by the player whose record it is, with the faces that the
// dice showed just before the input that made it.
#pragma once

#include <array>
#include <string>
#include <vector>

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

    const std::vector<Bank>& GetBanks() const { return _banks; }

private:
    // The score texts last seen, by player and by the record's own key order.
    std::array<std::vector<std::string>, DataManager::MaxPlayers> _seen;
    std::array<int, 5> _faces{};
    std::vector<Bank> _banks;
};
