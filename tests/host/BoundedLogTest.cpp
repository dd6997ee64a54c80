// The host's logs keep only their latest entries, so that a long run stays within its memory.
#include <gtest/gtest.h>

#include <deque>

#include "host/BoundedLog.h"
#include "host/EventLog.h"

namespace {

TEST(BoundedLogTest, KeepsTheLatestEntriesInOrderAndCountsThoseLetGo) {
    BoundedLog<int> log(3);
    for (int i = 1; i <= 5; ++i) {
        log.Add(i);
    }
    EXPECT_EQ(log.GetEntries(), (std::deque<int>{3, 4, 5}));
    EXPECT_EQ(log.GetDroppedCount(), 2);
}

TEST(BoundedLogTest, TheEventLogStopsGrowingAtItsCapacity) {
    EventLog events;
    const long long extra = 7;
    for (long long frame = 0; frame < static_cast<long long>(EventLog::Capacity) + extra; ++frame) {
        events.Add({HostEvent::Kind::Sound, frame, 0.0, "clicRoll.wav", 1.0f, 1.0f});
    }
    EXPECT_EQ(events.GetEvents().size(), EventLog::Capacity);
    EXPECT_EQ(events.GetEvents().front().frame, extra);
    EXPECT_EQ(events.GetDroppedCount(), extra);
}

}  // namespace
