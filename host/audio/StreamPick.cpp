// Stream choice follows a sound pool's rule: lower priorities give way, the oldest first.
#include "host/audio/StreamPick.h"

// Settles the choice in one pass: a free stream ends it at once, so a busy one is returned only
// after all were seen. The busy flags must be current beforehand.
int PickStream(std::span<const StreamUse> streams, int priority) {
    int chosen = -1;
    for (int index = 0; index < static_cast<int>(streams.size()); ++index) {
        const StreamUse& stream = streams[static_cast<std::size_t>(index)];
        if (!stream.busy) {
            return index;
        }
        // Equal priority gives way: a new 5 may replace a 5, not a 6.
        if (stream.priority > priority) {
            continue;
        }
        if (chosen < 0) {
            chosen = index;
            continue;
        }
        const StreamUse& best = streams[static_cast<std::size_t>(chosen)];
        if (stream.priority < best.priority ||
            (stream.priority == best.priority && stream.started < best.started)) {
            chosen = index;
        }
    }
    return chosen;
}
