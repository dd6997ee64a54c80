// MemoryStore: a store held in memory, for tests that isolate game code from the SQLite file.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/Store.h"

class MemoryStore final : public Store {
public:
    bool HasKey(std::string_view key) const override { return _values.contains(std::string(key)); }

    std::int32_t GetInt(std::string_view key) const override {
        auto found = _values.find(std::string(key));
        if (found == _values.end() || !std::holds_alternative<std::int32_t>(found->second)) {
            return 0;
        }
        return std::get<std::int32_t>(found->second);
    }

    std::string GetString(std::string_view key) const override {
        auto found = _values.find(std::string(key));
        if (found == _values.end() || !std::holds_alternative<std::string>(found->second)) {
            return "";
        }
        return std::get<std::string>(found->second);
    }

    void SetInt(std::string_view key, std::int32_t value) override { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        Set(key, std::string(value));
    }
    void Batch(const std::function<void()>& change) override {
        ++_batchDepth;
        change();
        --_batchDepth;
        Landed();
    }

    // Called each time writes land, one at a time or a whole batch at once: a test that keeps what
    // the store holds at each call sees every state that a kill could leave.
    std::function<void()> onLanded;

private:
    using Value = std::variant<std::int32_t, std::string>;

    void Landed() {
        if (_batchDepth == 0 && onLanded) {
            onLanded();
        }
    }

    void Set(std::string_view key, Value value) {
        auto found = _values.find(std::string(key));
        if (found != _values.end() && found->second.index() != value.index()) {
            return;  // a key never changes kind
        }
        _values[std::string(key)] = std::move(value);
        Landed();
    }

    std::map<std::string, Value, std::less<>> _values;
    int _batchDepth = 0;
};
