// Records: score records for the strategy tests, built from a few entries the way the match
// keeps them (every key present, the bonus line as banking writes it).
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "rules/ScoreRecord.h"
#include "rules/Scoring.h"

using RecordEntries = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// Every category key, empty unless given, and the bonus line of those scores.
inline ScoreRecord MakeRecord(RecordEntries entries) {
    ScoreRecord record;
    for (std::string_view key : scoring::CategoryKeys) {
        record.Add(std::string(key), "");
    }
    for (const auto& [key, score] : entries) {
        record.Replace(key, std::string(score));
    }
    record.Replace("bonus", scoring::BonusText(record));
    return record;
}

// A record with every category banked but those named.
inline ScoreRecord RecordWithFree(RecordEntries filled,
                                  std::initializer_list<std::string_view> free) {
    ScoreRecord record = MakeRecord(filled);
    for (std::string_view key : scoring::CategoryKeys) {
        if (key != "bonus" && scoring::IsFree(record, key) &&
            std::find(free.begin(), free.end(), key) == free.end()) {
            record.Replace(key, "0");
        }
    }
    record.Replace("bonus", scoring::BonusText(record));
    return record;
}

// The record still has a category to bank.
inline bool HasFreeCategory(const ScoreRecord& record) {
    return std::ranges::any_of(scoring::CategoryKeys, [&](std::string_view key) {
        return key != "bonus" && scoring::IsFree(record, key);
    });
}
