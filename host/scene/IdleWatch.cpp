// The idle rule. A frame may be skipped only when running it would change nothing, and the
// behaviours' OnFrame hooks run every frame and poll what they like (the menu camera's yaw, the
// dice's sleep, the stands' dice), so the rule stays on the safe side:
//
// - While the scene is in motion by itself (SceneRunner::IsInMotion: bodies awake, animations or
//   particles playing, sequences due, loads, the advert, presses still shown) a frame is due.
// - After a frame in which anything happened, one more frame is due: a hook may react to what
//   changed in the frame before (the match reads the dice the frame after the last one lands, a
//   stand lights the frame after its die arrives, the menu shows a spot once a turn is over).
//   Happened means: the scene was in motion at the last call, an object appeared, went, moved,
//   turned, scaled, was shown or hidden, an animation state was started, a behaviour began, or a
//   sequence ran a step. Hooks that move things (a die travelling to its stand, the win
//   picture's pulse) thus keep frames coming; the game's hooks write texts and flags only from
//   taps, buttons and sequences, each of which is activity of its own.
// - Otherwise the next change can only come from input or from the earliest timed wait, so the
//   loop may sleep until then (for good while the time scale is 0 or nothing waits).
//
// Input is the loop's part: it runs a frame after any tap, scroll or typing.
#include "host/scene/IdleWatch.h"

#include <utility>

#include "host/scene/SceneRunner.h"
#include "platform/AnimationPlayer.h"
#include "platform/SceneObject.h"

bool IdleWatch::Pose::operator==(const Pose& other) const {
    return object == other.object && parent == other.parent && active == other.active &&
           position == other.position && rotation.w == other.rotation.w &&
           rotation.x == other.rotation.x && rotation.y == other.rotation.y &&
           rotation.z == other.rotation.z && scale == other.scale && plays == other.plays;
}

double IdleWatch::NextWait() {
    const bool wasInMotion = std::exchange(_wasInMotion, _runner.IsInMotion());
    // Always taken, so that the next call compares against the scene as it is now.
    const bool unchanged = TakeUnchanged();
    if (wasInMotion || _wasInMotion || !unchanged) {
        return 0.0;
    }
    return _runner.GetSecondsUntilNextWait().value_or(Forever);
}

bool IdleWatch::TakeUnchanged() {
    std::vector<Pose> poses;
    for (const SceneObject* object : _runner.GetObjects()) {
        int plays = 0;
        for (const auto& component : object->GetComponents()) {
            if (const auto* player = dynamic_cast<const AnimationPlayer*>(component.get())) {
                plays += player->GetPlayCount();
            }
        }
        poses.push_back({object, object->GetParent(), object->IsActiveSelf(),
                         object->GetLocalPosition(), object->GetLocalRotation(),
                         object->GetLocalScale(), plays});
    }
    const unsigned long long steps = _runner.GetSequenceStepCount();
    const std::size_t begun = _runner.GetBegunCount();
    const bool unchanged = poses == _poses && steps == _sequenceSteps && begun == _begun;
    _poses = std::move(poses);
    _sequenceSteps = steps;
    _begun = begun;
    return unchanged;
}
