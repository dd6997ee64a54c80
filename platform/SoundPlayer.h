// SoundPlayer: the low-latency sound-effect player and the master volume.
#pragma once

#include <string_view>

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Prepares that many streams (mixer channels) for effects.
    virtual void MakePool(int streams) = 0;
    // Loads a file of the game's sound folder; returns its identifier, or -1 when it cannot be
    // read.
    virtual int Load(std::string_view file) = 0;
    // Plays a loaded identifier. A right volume of -1 (any negative one) means the same as the
    // left; other volumes outside 0..1 are clamped. Loop count 0 plays once. A higher priority may
    // take a busy stream. A rate of 1 plays as recorded; 1.1 a tenth faster and higher (held
    // within 0.5..2).
    virtual void Play(int soundId, float leftVolume, float rightVolume, int priority, int loop,
                      float rate) = 0;

    // Scales effects and music together.
    virtual float GetMasterVolume() const = 0;
    virtual void SetMasterVolume(float volume) = 0;
};
