// StatePose: puts a state's tracks, sampled at one time, on the objects of a player's hierarchy.
#pragma once

#include "platform/AnimationPlayer.h"

class SceneObject;

// A track's target is the root when its name is empty, else the first descendant of that name
// (depth first, shown or hidden); a track whose target is missing is skipped.
void ApplyStatePose(SceneObject& root, const AnimationState& state, float time);
