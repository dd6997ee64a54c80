// Every line of the host's log is one line, whatever its message carries: SQLite's integrity
// messages hold line breaks, and a value may hold terminal escapes.
#include "host/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HostLog, AMessageWithLineBreaksOrEscapesIsWrittenAsOneEscapedLine) {
    struct Case {
        const char* name;
        std::string message;
        std::string line;
    };
    const Case cases[] = {
        {"an integrity verdict of two lines",
         "integrity check: *** in database main ***\nPage 2: btree page too small",
         "quinbo: store: integrity check: *** in database main ***\\nPage 2: btree page too "
         "small\n"},
        {"a terminal escape and a carriage return", "\x1b[2Jwiped\rback",
         "quinbo: store: \\x1B[2Jwiped\\rback\n"},
        {"a tab and a delete", "a\tb\x7f", "quinbo: store: a\\tb\\x7F\n"},
        {"plain text and UTF-8", "Würfel 🎲", "quinbo: store: Würfel 🎲\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        hostlog::Line("store", c.message);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    }
}

}  // namespace
