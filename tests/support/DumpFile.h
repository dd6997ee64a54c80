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
    Result<JsonValue> dump = JsonValue::Parse(quinbo_run::ReadFile(path));
    EXPECT_TRUE(dump.IsOk()) << path.filename().string() << ": " << dump.GetFault().message;
    return dump.IsOk() ? *dump : JsonValue();
}
