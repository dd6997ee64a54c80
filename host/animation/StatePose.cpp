// Each property sets one piece of its target: a colour's alpha, the scale, an axis of the local
// position, or the active flag.
#include "host/animation/StatePose.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "host/animation/KeyframeSampler.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"

namespace {

// Poses a hierarchy by taking a state's tracks in order, finding each one's object by name,
// sampling its keys and writing the resulting number into that object. Nothing is remembered
// between calls, so each named target is searched for again from the root. Where two tracks drive
// the same property of one object, the later track wins.
SceneObject* FindDescendant(const SceneObject& root, std::string_view name) {
    for (SceneObject* child : root.GetChildren()) {
        if (child->GetName() == name) {
            return child;
        }
        if (SceneObject* found = FindDescendant(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Clamped before scaling, since 1.2 would otherwise make 306, too large for a byte; 0.5 gives
// 127.5, which rounds to 128.
std::uint8_t AlphaByte(float alpha) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

// Reads the whole position and writes it back with one axis changed, so that separate X, Y and Z
// tracks on one object do not undo each other.
void SetLocalAxis(SceneObject& target, float Vec3::*axis, float value) {
    Vec3 position = target.GetLocalPosition();
    position.*axis = value;
    target.SetLocalPosition(position);
}

void Apply(SceneObject& target, AnimationTrack::Property property, float value) {
    using Property = AnimationTrack::Property;
    switch (property) {
        case Property::Alpha:
            if (auto* image = target.GetComponent<Image>()) {
                image->tint.a = AlphaByte(value);
            }
            if (auto* label = target.GetComponent<TextLabel>()) {
                label->color.a = AlphaByte(value);
            }
            break;
        case Property::Scale:
            target.SetLocalScale({value, value, value});
            break;
        case Property::PositionX:
            SetLocalAxis(target, &Vec3::x, value);
            break;
        case Property::PositionY:
            SetLocalAxis(target, &Vec3::y, value);
            break;
        case Property::PositionZ:
            SetLocalAxis(target, &Vec3::z, value);
            break;
        case Property::Active:
            // A sampled value between keys is cut at one half: 0.49 deactivates the object, 0.5
            // activates it.
            target.SetActive(value >= 0.5f);
            break;
    }
}

}  // namespace

void ApplyStatePose(SceneObject& root, const AnimationState& state, float time) {
    for (const AnimationTrack& track : state.tracks) {
        SceneObject* target = track.target.empty() ? &root : FindDescendant(root, track.target);
        if (target != nullptr) {
            Apply(*target, track.property, SampleKeys(track.keys, time));
        }
    }
}
