/*
 * Checks the exact bytes of an encoded WAV file and the way a loop mixer wraps sounds round its
 * end.
 */
#include "tools/artgen/synth/LoopMixer.h"
#include "tools/artgen/synth/WavWriter.h"

#include <gtest/gtest.h>

namespace Torvane::ArtGen {
namespace {

TEST(WavWriterTest, WritesA16BitMonoPcmFile) {
    const std::string bytes = WavWriter::Encode({22050, {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f}});
    // The length is given because the literal contains zero bytes. Six samples take 12 bytes, so
    // the file has 44 + 12 = 56 and the RIFF size field holds 56 - 8 = 48, or 0x30.
    const std::string header(
        "RIFF\x30\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0data\x0c\0\0\0", 44);
    ASSERT_EQ(bytes.size(), 56u);
    EXPECT_EQ(bytes.substr(0, 44), header);
    // 0, full scale both ways, half rounded to nearest, and out-of-range samples clipped.
    EXPECT_EQ(bytes.substr(44), std::string("\0\0\xff\x7f\x01\x80\x00\x40\xff\x7f\x01\x80", 12));
}

TEST(LoopMixerTest, WhatRunsPastTheEndCarriesOnFromTheStart) {
    LoopMixer mixer(10, 1.0);
    // At 10 samples a second, 0.8 s is index 8, so the doubled values fill 8 and 9 and then 0 to
    // 2. The next sound, at -0.1 s, lands on index 9 and makes 4 + 10 = 14.
    mixer.Add(0.8, {1, 2, 3, 4, 5}, 2);
    mixer.Add(-0.1, {10});
    EXPECT_EQ(mixer.Result().samples, (std::vector<float>{6, 8, 10, 0, 0, 0, 0, 0, 2, 14}));
}

TEST(LoopMixerTest, ALoopNeedsALength) { EXPECT_THROW(LoopMixer(10, 0.01), std::invalid_argument); }

}  // namespace
}  // namespace Torvane::ArtGen
