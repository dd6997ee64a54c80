// Store: the persistent key-value store of integers and texts.
//
// A key holds either a 32-bit integer or a text and never changes kind. An absent integer
// reads as 0 and an absent text as the empty text. A write is seen by every later read and
// outlives the application.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class Store {
public:
    virtual ~Store() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    // 0 when the key is absent or holds a text.
    virtual std::int32_t GetInt(std::string_view key) const = 0;
    // The empty text when the key is absent or holds an integer.
    virtual std::string GetString(std::string_view key) const = 0;
    // A write of the other kind to an existing key is refused (and logged by the store).
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // Runs `change` as one transaction: no other writer changes the store between its reads and
    // its writes, and its writes outlive the application all together or not at all, whenever the
    // process dies. Reads inside it see its own writes. A batch inside a batch joins the outer one.
    virtual void Batch(const std::function<void()>& change) = 0;
};
