#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

namespace Torvane::Engine {

// Plays nothing and records what it was asked to play: for headless runs, tests and machines
// without an audio device.
class NullAudioBackend : public AudioBackend {
public:
    // The record keeps this many of the latest starts: a game fires a shot sound several times a
    // second, for as long as the program runs.
    static constexpr std::size_t kPlayedKept = 1000;

    struct PlayedSound {
        std::string key;
        bool oneShot;
        bool loop;
        float volume;
        bool muted;

        bool operator==(const PlayedSound&) const = default;
    };
    struct Voice {
        std::string key;
        bool loop;
        float volume;
        bool muted;

        bool operator==(const Voice&) const = default;
    };

    void Prepare(const AudioClip&) override {}
    void PlayOneShot(const AudioClip& clip, float volume, bool muted) override;
    void Play(std::uint64_t voice, const AudioClip& clip, bool loop, float volume, bool muted) override;
    void SetVoice(std::uint64_t voice, float volume, bool muted) override;
    void Stop(std::uint64_t voice) override;

    // The latest starts of a sound (at most kPlayedKept), oldest first, as they were started.
    const std::deque<PlayedSound>& Played() const { return _played; }
    // What a voice plays now; nothing once stopped.
    std::optional<Voice> VoiceOf(std::uint64_t voice) const;

private:
    void Record(PlayedSound sound);

    std::deque<PlayedSound> _played;
    std::map<std::uint64_t, Voice> _voices;
};

}  // namespace Torvane::Engine
