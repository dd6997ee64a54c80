// KeyframeSampler: the value of a key-framed track at a time, and the time within a state that a
// player has reached after some seconds of play.
#pragma once

#include <vector>

#include "platform/AnimationPlayer.h"

// Linear between neighbouring keys (given in time order), held at the first and last values
// outside them; 0 for a track without keys.
float SampleKeys(const std::vector<AnimationKey>& keys, float time);
// The time of the latest key of any of the state's tracks.
float StateLength(const AnimationState& state);
// Where the state stands after that many seconds: wrapped when it loops, else held at its end.
float StateTime(const AnimationState& state, float elapsed);
