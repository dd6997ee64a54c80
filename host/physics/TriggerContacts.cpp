// The touch sets of a trigger and the contact hooks they give rise to.
#include "host/physics/TriggerContacts.h"

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/SceneObject.h"

namespace {

bool Contains(const std::vector<SceneObject*>& objects, const SceneObject& object) {
    return std::find(objects.begin(), objects.end(), &object) != objects.end();
}

// Hooks may add components, disable behaviours or deactivate the owner: indices and flags are read
// afresh before every call.
template <class Hook>
void ForEachEnabledBehaviour(SceneObject& owner, Hook hook) {
    for (std::size_t c = 0; c < owner.GetComponents().size() && owner.IsActive(); ++c) {
        auto* behaviour = dynamic_cast<Behaviour*>(owner.GetComponents()[c].get());
        if (behaviour != nullptr && behaviour->IsEnabled()) {
            hook(*behaviour);
        }
    }
}

// A trigger rarely touches more than a few objects; room for them up front keeps the first
// contacts of a roll from allocating.
constexpr std::size_t ExpectedContacts = 4;

}  // namespace

TriggerContacts::TriggerContacts() {
    _now.reserve(ExpectedContacts);
    _before.reserve(ExpectedContacts);
}

void TriggerContacts::BeginStep() {
    // Swapping keeps both buffers' capacity, so a steady scene allocates nothing.
    _before.swap(_now);
    _now.clear();
}

void TriggerContacts::Add(SceneObject& other) {
    if (!Contains(_now, other)) {
        _now.push_back(&other);
    }
}

void TriggerContacts::Report(SceneObject& owner) {
    for (std::size_t i = 0; i < _now.size(); ++i) {
        SceneObject& other = *_now[i];
        ForEachEnabledBehaviour(owner,
                                [&](Behaviour& behaviour) { behaviour.OnContactStay(other); });
    }
    for (std::size_t i = 0; i < _before.size(); ++i) {
        if (!Contains(_now, *_before[i])) {
            ReportExit(owner, *_before[i]);
        }
    }
}

bool TriggerContacts::Forget(const SceneObject& other) {
    bool touching = Contains(_now, other);
    std::erase(_now, &other);
    std::erase(_before, &other);
    return touching;
}

void TriggerContacts::Clear() {
    _now.clear();
    _before.clear();
}

void TriggerContacts::ReportExit(SceneObject& owner, SceneObject& other) {
    ForEachEnabledBehaviour(owner, [&](Behaviour& behaviour) { behaviour.OnContactExit(other); });
}
