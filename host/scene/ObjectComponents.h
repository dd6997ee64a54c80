// ObjectComponents: the components of one scene object sorted by what the host's frame passes act
// on (behaviours, animation players, particle emitters, text fields, music), so that a frame
// visits those without asking every component of every object for its type again. Components are
// only ever added to an object, never taken off, so sorting the ones added since the last look
// keeps the sorting whole.
#pragma once

#include <cstddef>
#include <vector>

class AnimationPlayer;
class Behaviour;
class MusicSource;
class ParticleEmitter;
class SceneObject;
class TextField;

class ObjectComponents {
public:
    // Sorts the components added to the object since the last call. True when one of them is a
    // player, an emitter, the first text field or the first music source.
    bool Sort(const SceneObject& object);

    // In the order in which they were added to the object.
    const std::vector<Behaviour*>& GetBehaviours() const { return _behaviours; }
    const std::vector<AnimationPlayer*>& GetAnimationPlayers() const { return _players; }
    const std::vector<ParticleEmitter*>& GetParticleEmitters() const { return _emitters; }
    // The object's first one of each, as SceneObject::GetComponent finds it, or null.
    TextField* GetTextField() const { return _textField; }
    MusicSource* GetMusicSource() const { return _musicSource; }

private:
    std::size_t _sorted = 0;
    std::vector<Behaviour*> _behaviours;
    std::vector<AnimationPlayer*> _players;
    std::vector<ParticleEmitter*> _emitters;
    TextField* _textField = nullptr;
    MusicSource* _musicSource = nullptr;
};
