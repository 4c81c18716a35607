#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Torvane::Engine {

// Plays nothing and records everything: for headless runs and tests.
class NullAudioBackend : public AudioBackend {
public:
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

    // Every start of a sound, oldest first, as it was started.
    const std::vector<PlayedSound>& Played() const { return _played; }
    // What a voice plays now; nothing once stopped.
    std::optional<Voice> VoiceOf(std::uint64_t voice) const;

private:
    std::vector<PlayedSound> _played;
    std::map<std::uint64_t, Voice> _voices;
};

}  // namespace Torvane::Engine
