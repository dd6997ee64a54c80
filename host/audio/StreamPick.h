// StreamPick: which mixer channel a new sound takes when the pool is full, by priority.
#pragma once

#include <span>

struct StreamUse {
    bool busy = false;
    int priority = 0;
    // Order in which the streams' current sounds started; smaller is older.
    long long started = 0;
};

// A free stream if there is one; otherwise the busy stream of lowest priority, the oldest among
// equals, provided its priority is not above the new sound's. -1 when no stream gives way.
int PickStream(std::span<const StreamUse> streams, int priority);
