// StereoGains: how the game's left and right volumes become one mixer channel's volume and
// panning, kept apart from SDL so that the mapping can be checked on its own.
#pragma once

#include <cstdint>

// SDL_mixer's loudest channel volume (MIX_MAX_VOLUME) and loudest panning side.
inline constexpr int MaxChannelVolume = 128;
inline constexpr int MaxPanning = 255;

struct ChannelGains {
    // 0..MaxChannelVolume: the louder side's volume.
    int volume = 0;
    // 0..MaxPanning each: the share of that volume each side gets.
    std::uint8_t left = 0;
    std::uint8_t right = 0;

    friend bool operator==(const ChannelGains&, const ChannelGains&) = default;
};

// A volume brought into 0..1; NaN counts as silence.
float ClampedVolume(float volume);

// A negative right volume means the same as the left: the match passes -0.75 and -1.5 beside
// 0.75 and 1.5 as well as -1, and clamping those to silence would put its throws and its
// celebration in one ear only. Other volumes are clamped to 0..1.
ChannelGains StereoGains(float leftVolume, float rightVolume);
