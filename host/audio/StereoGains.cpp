// The stereo mapping: the louder side sets the channel volume, panning carries the balance.
#include "host/audio/StereoGains.h"

#include <algorithm>
#include <cmath>

float ClampedVolume(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

ChannelGains StereoGains(float leftVolume, float rightVolume) {
    float left = ClampedVolume(leftVolume);
    float right = rightVolume < 0.0f ? left : ClampedVolume(rightVolume);
    float loudest = std::max(left, right);
    if (loudest == 0.0f) {
        return {};
    }
    auto side = [loudest](float volume) {
        return static_cast<std::uint8_t>(std::lround(MaxPanning * volume / loudest));
    };
    return {static_cast<int>(std::lround(loudest * MaxChannelVolume)), side(left), side(right)};
}
