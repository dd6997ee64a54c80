// Sampling of tracks: straight lines between keys, flat beyond the ends.
#include "host/animation/KeyframeSampler.h"

#include <algorithm>
#include <cmath>

float SampleKeys(const std::vector<AnimationKey>& keys, float time) {
    if (keys.empty()) {
        return 0.0f;
    }
    // Taking the first key's own time here as well means the search below cannot stop at the first
    // key, so next - 1 exists.
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    // Strictly later, so the span is above zero. Where two later keys share a time, the second one
    // counts from that time on, which makes a jump.
    auto next = std::find_if(keys.begin(), keys.end(),
                             [time](const AnimationKey& key) { return key.time > time; });
    if (next == keys.end()) {
        return keys.back().value;
    }
    const AnimationKey& before = *(next - 1);
    const float span = next->time - before.time;
    // With values 0 and 10 at times 1 and 3, time 1.5 gives t = 0.25 and the value 2.5.
    const float t = (time - before.time) / span;
    return before.value + (next->value - before.value) * t;
}

float StateLength(const AnimationState& state) {
    float length = 0.0f;
    for (const AnimationTrack& track : state.tracks) {
        if (!track.keys.empty()) {
            length = std::max(length, track.keys.back().time);
        }
    }
    return length;
}

float StateTime(const AnimationState& state, float elapsed) {
    const float length = StateLength(state);
    // Without this a looping state of no length would reach fmod with a zero divisor, which gives
    // NaN.
    if (length <= 0.0f) {
        return 0.0f;
    }
    if (state.loop) {
        // With a length of 2, an elapsed 5 gives 1, and exactly 2 gives 0.
        return std::fmod(elapsed, length);
    }
    return std::min(elapsed, length);
}
