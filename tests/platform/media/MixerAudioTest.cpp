/*
 * Checks how MixerAudio maps percent onto the mixer scale and that opening the device can be
 * repeated.
 */
#include "platform/media/MixerAudio.h"

#include <gtest/gtest.h>

TEST(MixerAudioTest, VolumePercentMapsOntoTheMixerScale)
{
    // Rounding percent*128/100 gives 5 to 6, 50 to 64 and 99 to 127; values outside 0..100 are
    // clamped to 0 or 128.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {5, 6}, {50, 64}, {99, 127}, {100, 128}, {-3, 0}, {250, 128}};
    for (const auto& [percent, mixer] : cases)
        EXPECT_EQ(MixerAudio::MixerVolume(percent), mixer) << percent;
}

TEST(MixerAudioTest, OpensTheDummyDeviceOnce)
{
    EXPECT_TRUE(MixerAudio::Ensure());
    EXPECT_TRUE(MixerAudio::Ensure());
}
