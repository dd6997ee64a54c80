// Each component is asked for its type once, when it is first seen.
#include "host/scene/ObjectComponents.h"

#include "platform/AnimationPlayer.h"
#include "platform/Behaviour.h"
#include "platform/MusicSource.h"
#include "platform/ParticleEmitter.h"
#include "platform/SceneObject.h"
#include "platform/TextField.h"

// Files an object's components into typed lists of plain pointers, which stay the object's
// property, resuming at _sorted: if 3 were seen and 5 exist now, only indices 3 and 4 are
// examined.
bool ObjectComponents::Sort(const SceneObject& object) {
    const auto& components = object.GetComponents();
    // Behaviours leave this false, so a caller learns of new ones from GetBehaviours and not from
    // the result.
    bool sortedKept = false;
    for (; _sorted < components.size(); ++_sorted) {
        Component* component = components[_sorted].get();
        if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
            _behaviours.push_back(behaviour);
        } else if (auto* player = dynamic_cast<AnimationPlayer*>(component)) {
            _players.push_back(player);
            sortedKept = true;
        } else if (auto* emitter = dynamic_cast<ParticleEmitter*>(component)) {
            _emitters.push_back(emitter);
            sortedKept = true;
        } else if (auto* field = dynamic_cast<TextField*>(component)) {
            // A later text field neither replaces the first nor affects the result; music sources
            // follow the same rule.
            if (_textField == nullptr) {
                _textField = field;
                sortedKept = true;
            }
        } else if (auto* music = dynamic_cast<MusicSource*>(component)) {
            if (_musicSource == nullptr) {
                _musicSource = music;
                sortedKept = true;
            }
        }
    }
    return sortedKept;
}
