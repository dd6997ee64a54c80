// DumpFile: a JSON file that a run of quinbo wrote (a state dump), read for a test. A file that is
// missing or does not parse fails the test where it is read, and reads as null.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/observers/JsonReader.h"
#include "support/QuinboRun.h"

inline JsonValue ReadDump(const std::filesystem::path& path) {
    std::string error;
    std::optional<JsonValue> dump = JsonValue::Parse(quinbo_run::ReadFile(path), &error);
    EXPECT_TRUE(dump) << path.filename().string() << ": " << error;
    return dump ? *dump : JsonValue();
}
