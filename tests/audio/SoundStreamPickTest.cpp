// Which mixer channel a new sound takes: a free one first, then the lowest priority, oldest first.
#include <gtest/gtest.h>

#include <vector>

#include "host/audio/StreamPick.h"

namespace {

// Feeds lists of streams, each a busy flag, a priority and a start order, to PickStream and
// compares the index it returns, where -1 means the sound gets no stream.
struct PickCase {
    const char* name;
    std::vector<StreamUse> streams;
    int priority;
    int expected;
};

TEST(SoundStreamPickTest, FreeStreamsFirstThenLowerPrioritiesGiveWay) {
    const PickCase cases[] = {
        {"no streams at all", {}, 5, -1},
        {"all free takes the first", {{false, 0, 0}, {false, 0, 0}}, 0, 0},
        {"a free stream beats a low busy one", {{true, 0, 1}, {false, 9, 2}, {true, 0, 3}}, 9, 1},
        {"the lowest busy priority gives way", {{true, 3, 1}, {true, 1, 2}, {true, 2, 3}}, 2, 1},
        {"the oldest of equal priorities gives way",
         {{true, 2, 5}, {true, 2, 3}, {true, 4, 1}},
         2,
         1},
        {"an equal priority takes a stream", {{true, 4, 1}, {true, 4, 2}}, 4, 0},
        {"a lower priority is refused", {{true, 3, 1}, {true, 5, 2}}, 2, -1},
        {"higher busy streams are skipped", {{true, 9, 1}, {true, 1, 7}, {true, 1, 8}}, 1, 1},
        {"negative priorities are ordered too", {{true, -1, 4}, {true, -3, 9}}, -2, 1},
    };
    for (const PickCase& c : cases) {
        // In the oldest-of-equals row streams 0 and 1 both have priority 2, and stream 1 wins as
        // its start order 3 is below 5. Stream 2 is older still at 1, but its priority 4 is above
        // the 2 asked for.
        EXPECT_EQ(PickStream(c.streams, c.priority), c.expected) << c.name;
    }
}

}  // namespace
