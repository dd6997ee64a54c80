// BoundedLog: the most recent entries of a log that a long run would otherwise grow without end,
// and how many older ones were let go.
#pragma once

#include <cstddef>
#include <deque>
#include <utility>

template <class Entry>
class BoundedLog {
public:
    explicit BoundedLog(std::size_t capacity) : _capacity(capacity) {}

    void Add(Entry entry) {
        if (_entries.size() == _capacity) {
            _entries.pop_front();
            ++_dropped;
        }
        _entries.push_back(std::move(entry));
    }
    const std::deque<Entry>& GetEntries() const { return _entries; }
    long long GetDroppedCount() const { return _dropped; }

private:
    std::size_t _capacity;
    std::deque<Entry> _entries;
    long long _dropped = 0;
};
