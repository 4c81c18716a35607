/*
 * Checks the SDL mixer backend on SDL's dummy audio driver, so no sound device is needed. WavBytes
 * builds sound files in memory, the fixture wraps them in clips, and each clip goes through
 * Prepare before it is played. Voices are started under a caller's number and read back with
 * VoiceOf, while one-shots have no number and show up only in the mixer's own count of playing
 * channels. The last test goes through OpenAudioBackend instead, to see what the game gets when no
 * driver opens.
 */
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/AssetFolder.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "tests/support/EngineTest.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Torvane::Engine::Sdl {
namespace {

// A mono 16-bit WAV file of `seconds` of a quiet square wave.
std::string WavBytes(double seconds, int rate = 22050) {
    // Ten seconds at the default rate make 220,500 samples, so 441,000 bytes of data follow the 44
    // bytes of header.
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::string bytes;
    // Appends the lowest `size` bytes of the value, least significant first, because WAV fields
    // and samples are little-endian.
    const auto word = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes += static_cast<char>((value >> (8 * i)) & 0xff);
        }
    };
    bytes += "RIFF";
    // The RIFF size leaves out its own eight-byte prefix: 4 for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's prefix make 36, plus two bytes a sample.
    word(36 + samples * 2, 4);
    bytes += "WAVEfmt ";
    word(16, 4);
    word(1, 2);  // PCM
    word(1, 2);  // mono
    word(static_cast<std::uint32_t>(rate), 4);
    word(static_cast<std::uint32_t>(rate) * 2, 4);
    word(2, 2);
    word(16, 2);
    bytes += "data";
    word(samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // The sign changes every 50 samples, which is 220.5 Hz at the default rate. 0xfc00 is
        // -1024 as a signed 16-bit sample, the mirror of 0x0400.
        word((i / 50) % 2 == 0 ? 0x0400 : 0xfc00, 2);
    }
    return bytes;
}

class SdlAudioBackendTest : public Testing::EngineTest {
protected:
    // The dummy driver mixes as a real device would, into nothing.
    SdlAudioBackendTest() { SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy"); }

    // Gives -1 for a voice the backend does not know, which no expected volume equals, so a
    // missing voice fails the comparison instead of dereferencing nothing.
    static float VolumeOf(const SdlAudioBackend& backend, std::uint64_t voice) {
        const auto state = backend.VoiceOf(voice);
        return state ? state->volume : -1;
    }

    // Both clips last far longer than a test, so a one-shot does not run out before the channels
    // are counted.
    const AudioClip music{"home-bg", WavBytes(10)};
    const AudioClip click{"btn-ok", WavBytes(10)};
};

TEST_F(SdlAudioBackendTest, RefusesBytesThatAreNoSound) {
    SdlAudioBackend backend;

    EXPECT_THROW(backend.Prepare(AudioClip("dead", "RIFF, but no sound")), std::runtime_error);
}

TEST_F(SdlAudioBackendTest, PlaysEverySoundOfTheGame) {
    SdlAudioBackend backend;
    const AssetFolder sounds(std::filesystem::path(TORVANE_ASSETS_DIR) / "sounds", ".wav");

    for (const char* key : {"btn-ok", "icon", "play", "chest", "card", "coin", "shot", "dead", "barrel-hit",
                            "barrel-broken", "home-bg", "game-bg"}) {
        const auto bytes = sounds.Read(key);
        // Must be an ASSERT: the next line dereferences the bytes.
        ASSERT_TRUE(bytes) << "no sound " << key;
        EXPECT_NO_THROW(backend.Prepare(AudioClip(key, *bytes))) << key;
    }
}

TEST_F(SdlAudioBackendTest, VoicePlaysLoopedWithItsVolumeAndMuteUntilStopped) {
    SdlAudioBackend backend;
    backend.Prepare(music);

    backend.Play(1, music, true, 0.5f, false);
    ASSERT_TRUE(backend.VoiceOf(1));
    EXPECT_TRUE(backend.VoiceOf(1)->playing);
    EXPECT_FLOAT_EQ(VolumeOf(backend, 1), 0.5f);

    backend.SetVoice(1, 0.3f, true);
    EXPECT_TRUE(backend.VoiceOf(1)->playing) << "a muted voice plays on, silently";
    EXPECT_FLOAT_EQ(VolumeOf(backend, 1), 0);

    backend.SetVoice(1, 1, false);
    EXPECT_FLOAT_EQ(VolumeOf(backend, 1), 1);

    backend.Stop(1);
    // A stopped voice is forgotten, not just silent: VoiceOf has nothing to return.
    // Mix_Playing(-1) counts over all channels.
    EXPECT_FALSE(backend.VoiceOf(1));
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioBackendTest, OneShotsNeverTakeAVoiceChannel) {
    SdlAudioBackend backend;
    backend.Prepare(music);
    backend.Prepare(click);
    for (std::uint64_t voice = 1; voice <= SdlAudioBackend::kVoiceChannels; ++voice) {
        backend.Play(voice, music, true, 1, false);
    }

    // More one-shots than their channels: the oldest make way, nothing fails.
    for (int i = 0; i < 2 * SdlAudioBackend::kOneShotChannels; ++i) {
        backend.PlayOneShot(click, 0.8f, false);
    }

    // The full sum shows that the second half of the one-shots replaced earlier one-shots and not
    // voices.
    EXPECT_EQ(Mix_Playing(-1), SdlAudioBackend::kVoiceChannels + SdlAudioBackend::kOneShotChannels);
    for (std::uint64_t voice = 1; voice <= SdlAudioBackend::kVoiceChannels; ++voice) {
        EXPECT_TRUE(backend.VoiceOf(voice)->playing) << "voice " << voice;
    }
}

TEST_F(SdlAudioBackendTest, VoiceBeyondTheChannelsWaitsForOneToStop) {
    SdlAudioBackend backend;
    backend.Prepare(music);
    for (std::uint64_t voice = 1; voice <= SdlAudioBackend::kVoiceChannels; ++voice) {
        backend.Play(voice, music, true, 1, false);
    }
    const std::uint64_t extra = SdlAudioBackend::kVoiceChannels + 1;

    backend.Play(extra, music, true, 1, false);
    EXPECT_FALSE(backend.VoiceOf(extra));
    EXPECT_TRUE(LogContains("sound home-bg not played: all 16 voices are playing"));

    // Any stopped voice will do: voice 17 gets in after voice 3 has gone, once Play is called for
    // it again.
    backend.Stop(3);
    backend.Play(extra, music, true, 1, false);
    EXPECT_TRUE(backend.VoiceOf(extra)->playing);
}

TEST_F(SdlAudioBackendTest, ReadingAClipAgainKeepsItsSoundPlaying) {
    SdlAudioBackend backend;
    backend.Prepare(music);
    backend.Play(1, music, true, 1, false);

    backend.Prepare(AudioClip("home-bg", music.Bytes()));
    EXPECT_TRUE(backend.VoiceOf(1)->playing);

    // New bytes under the key are a new sound: the old one stops.
    backend.Prepare(AudioClip("home-bg", WavBytes(5)));
    // Unlike after Stop, the voice is still known here, and only its sound has ended.
    EXPECT_FALSE(backend.VoiceOf(1)->playing);
}

TEST_F(SdlAudioBackendTest, NoAudioDeviceMeansSilenceNotAnError) {
    // Replaces the fixture's "dummy" hint, and has to come before the backend opens the audio
    // device.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-device");

    const auto backend = OpenAudioBackend();

    EXPECT_NE(dynamic_cast<NullAudioBackend*>(backend.get()), nullptr);
    EXPECT_TRUE(LogContains("the game plays silently"));
}

}  // namespace
}  // namespace Torvane::Engine::Sdl
