// Linear resampling of a loaded chunk into the copies that play it at other rates.
#include "host/audio/PitchedChunks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Gives a sound at another rate by stretching or squeezing its samples once, then handing out the
// same copy for later requests that round to the same step. Each copy owns its samples and a chunk
// that points into them.
constexpr std::size_t Channels = 2;

}  // namespace

PitchedChunks::~PitchedChunks() {
    // The chunks go before the samples they point into.
    for (Variant& variant : _variants) {
        variant.chunk.reset();
    }
}

Mix_Chunk* PitchedChunks::For(const MixerLibrary& mixer, Mix_Chunk& source, float rate) {
    const float held = std::isfinite(rate) ? std::clamp(rate, MinRate, MaxRate) : 1.0f;
    // Copies are matched by whole steps, not by floats: 1.234 and 1.23 both give 123.
    const int step = static_cast<int>(std::lround(held / RateStep));
    const double stepped = step * static_cast<double>(RateStep);
    const auto* in = reinterpret_cast<const std::int16_t*>(source.abuf);
    const std::size_t frames = source.alen / sizeof(std::int16_t) / Channels;
    // Blending needs two frames, and frames - 2 below would wrap round with fewer.
    if (step == static_cast<int>(std::lround(1.0f / RateStep)) || frames < 2) {
        return &source;
    }
    for (const Variant& variant : _variants) {
        if (variant.step == step) {
            return variant.chunk.get();
        }
    }
    Variant variant;
    variant.step = step;
    // Five frames at rate 2 give 4 / 2 + 1 = 3 frames, read near 0, 2 and 4.
    const auto length = static_cast<std::size_t>(static_cast<double>(frames - 1) / stepped) + 1;
    variant.samples.resize(length * Channels);
    for (std::size_t i = 0; i < length; ++i) {
        const double at = static_cast<double>(i) * stepped;
        // Held back so that the next frame exists even at the very end.
        const std::size_t before = std::min(static_cast<std::size_t>(at), frames - 2);
        const double share = at - static_cast<double>(before);
        for (std::size_t c = 0; c < Channels; ++c) {
            const double a = in[before * Channels + c];
            const double b = in[(before + 1) * Channels + c];
            variant.samples[i * Channels + c] =
                static_cast<std::int16_t>(std::lround(a + (b - a) * share));
        }
    }
    variant.chunk = mixer.Own(
        mixer.quickLoadRaw(reinterpret_cast<Uint8*>(variant.samples.data()),
                           static_cast<Uint32>(variant.samples.size() * sizeof(std::int16_t))));
    if (!variant.chunk) {
        // Plays at the normal rate instead; nothing is stored, so the next request tries again.
        return &source;
    }
    variant.chunk->volume = source.volume;
    _variants.push_back(std::move(variant));
    return _variants.back().chunk.get();
}
