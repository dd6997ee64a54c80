// The mapping of the game's left and right volumes onto a mixer channel's volume and panning.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/audio/StereoGains.h"

namespace {

// Checks StereoGains and ClampedVolume against expected numbers. A table pins the exact channel
// volume and side levels, a grid of negative rights is compared with the left given twice, and the
// clamp is then tested by itself.
struct GainsCase {
    const char* name;
    float left;
    float right;
    ChannelGains expected;
};

// The expected volume is the louder side times 128, and each side is its share of the louder times
// 255, both rounded. Left 0.25 and right 0.5 give 64, 128 and 255, as half of 255 is 127.5. With
// both sides silent there is no louder side to divide by, so all three are 0.
const GainsCase GainsCases[] = {
    {"both sides full", 1.0f, 1.0f, {128, 255, 255}},
    {"right -1 follows the left", 0.5f, -1.0f, {64, 255, 255}},
    {"right -1 follows a clamped left", 2.0f, -1.0f, {128, 255, 255}},
    {"left louder pans left", 1.0f, 0.5f, {128, 255, 128}},
    {"right louder pans right", 0.25f, 0.5f, {64, 128, 255}},
    {"only the right", 0.0f, 0.75f, {96, 0, 255}},
    {"above 1 is 1", 1.5f, 3.0f, {128, 255, 255}},
    {"any negative right follows the left", 0.8f, -0.2f, {102, 255, 255}},
    {"the roll's -0.75 follows its 0.75", 0.75f, -0.75f, {96, 255, 255}},
    {"the quinbo's -1.5 follows its clamped 1.5", 1.5f, -1.5f, {128, 255, 255}},
    {"negative right after a negative left is silence", -0.5f, -2.0f, {0, 0, 0}},
    {"minus infinity on the right follows the left",
     0.5f,
     -std::numeric_limits<float>::infinity(),
     {64, 255, 255}},
    {"both silent", 0.0f, 0.0f, {0, 0, 0}},
    {"NaN is silence", std::numeric_limits<float>::quiet_NaN(), 0.5f, {64, 0, 255}},
    {"infinity is 1", std::numeric_limits<float>::infinity(), 0.5f, {128, 255, 128}},
};

TEST(StereoGainsTest, VolumesBecomeChannelVolumeAndPanning) {
    for (const GainsCase& c : GainsCases) {
        ChannelGains gains = StereoGains(c.left, c.right);
        EXPECT_EQ(gains.volume, c.expected.volume) << c.name;
        EXPECT_EQ(gains.left, c.expected.left) << c.name;
        EXPECT_EQ(gains.right, c.expected.right) << c.name;
    }
}

TEST(StereoGainsTest, ANegativeRightIsTheSameAsTheLeft) {
    for (float right : {-1.0f, -0.75f, -1.5f, -0.01f}) {
        for (float left : {0.0f, 0.1f, 0.33f, 0.5f, 0.9f, 1.0f, 1.7f, -0.4f}) {
            EXPECT_EQ(StereoGains(left, right), StereoGains(left, left)) << left << ", " << right;
        }
    }
}

TEST(StereoGainsTest, VolumesAreClampedToZeroToOne) {
    struct {
        float volume;
        float clamped;
    } const cases[] = {{-3.0f, 0.0f},
                       {-1.0f, 0.0f},
                       {0.0f, 0.0f},
                       {0.4f, 0.4f},
                       {1.0f, 1.0f},
                       {1.01f, 1.0f},
                       {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                       {-std::numeric_limits<float>::infinity(), 0.0f}};
    // The clamp by itself knows nothing of following the left, so -1 is plain 0 here. NaN has its
    // own row because every ordered comparison with it is false, and a simple pair of bounds
    // checks could let it through.
    for (const auto& c : cases) {
        EXPECT_EQ(ClampedVolume(c.volume), c.clamped) << c.volume;
    }
}

}  // namespace
