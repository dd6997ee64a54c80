// ScoreRecord: one player's score texts by category key, enumerated in the order the keys were
// added (the category key table's order, since a record is built from it).
#pragma once

#include <charconv>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ScoreRecord {
public:
    using Entry = std::pair<std::string, std::string>;

    void Add(std::string key, std::string score) {
        _entries.emplace_back(std::move(key), std::move(score));
    }

    // The score text under that key, or null when the record does not hold the key.
    const std::string* Find(std::string_view key) const {
        for (const Entry& entry : _entries) {
            if (entry.first == key) {
                return &entry.second;
            }
        }
        return nullptr;
    }
    // Replaces the score text of a key the record holds; a key it does not hold is not added,
    // so a record keeps the keys it was built with.
    void Replace(std::string_view key, std::string score) {
        for (Entry& entry : _entries) {
            if (entry.first == key) {
                entry.second = std::move(score);
                return;
            }
        }
    }

    // The entries as the best-play source takes a record.
    std::span<const Entry> Entries() const { return _entries; }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
};

// The value of a score text: a whole decimal number gives its value; any other text (empty, or
// the bonus progress such as "12/63") counts 0.
inline int ScoreTextValue(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end ? value : 0;
}
