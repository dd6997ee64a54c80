// PitchedChunks: copies of one loaded sound played faster and higher, or slower and lower. The
// mixer plays every chunk at the device's rate, so each rate asked for is resampled once, to the
// nearest step, and kept for as long as the sound is.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/audio/MixerLibrary.h"

class PitchedChunks {
public:
    // Rates are rounded to steps of this size and held within the range; a step of a hundredth is
    // under a fifth of a semitone, finer than a player tells apart on a short knock.
    static constexpr float RateStep = 0.01f;
    static constexpr float MinRate = 0.5f;
    static constexpr float MaxRate = 2.0f;

    PitchedChunks() = default;
    ~PitchedChunks();
    PitchedChunks(PitchedChunks&&) noexcept = default;
    PitchedChunks& operator=(PitchedChunks&&) noexcept = default;

    // The chunk that plays `source` (16-bit stereo, as the mixer holds it) at that rate: the source
    // itself when the rate rounds to 1. The copy lives until this object does; the caller halts
    // the channels that play it before.
    Mix_Chunk* For(const MixerLibrary& mixer, Mix_Chunk& source, float rate);

private:
    struct Variant {
        int step = 0;
        // The chunk points into these samples; moving the vector keeps them where they are.
        std::vector<std::int16_t> samples;
        MixerLibrary::Chunk chunk;
    };

    std::vector<Variant> _variants;
};
