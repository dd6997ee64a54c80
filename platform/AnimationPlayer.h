// AnimationPlayer: plays named states made of key-framed tracks on its object and children.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"

struct AnimationKey {
    float time = 0.0f;
    float value = 0.0f;
};

// One animated property of one object of the player's hierarchy.
struct AnimationTrack {
    enum class Property { Alpha, Scale, PositionX, PositionY, PositionZ, Active };
    // Name of the target object: the player's own object when empty, else a descendant.
    std::string target;
    Property property = Property::Alpha;
    std::vector<AnimationKey> keys;
};

struct AnimationState {
    std::string name;
    std::vector<AnimationTrack> tracks;
    bool loop = false;
};

class AnimationPlayer : public Component {
public:
    std::vector<AnimationState> states;
    // A state that the host starts on the player's first frame, for effects that animate as soon
    // as they are copied; empty: the player waits for Play.
    std::string autoPlay;

    // Starts the named state from its beginning; an unknown name stops playback.
    void Play(std::string_view stateName) {
        _playing = std::string(stateName);
        _elapsed = 0.0f;
        ++_playCount;
    }
    const std::string& GetPlayingState() const { return _playing; }
    float GetElapsed() const { return _elapsed; }
    // For the host's animation pass: advance by the frame's scaled time.
    void Advance(float seconds) { _elapsed += seconds; }
    int GetPlayCount() const { return _playCount; }

private:
    std::string _playing;
    float _elapsed = 0.0f;
    int _playCount = 0;
};
