#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>

namespace Torvane::Engine {

// What plays the sounds: the desktop backend's mixer, or a recorder in tests and headless runs.
// A voice is one audio source's own channel; one-shots play beside the voices.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Gets a freshly loaded clip ready; throws std::runtime_error when its bytes are no sound
    // the backend can play.
    virtual void Prepare(const AudioClip& clip) = 0;
    // Plays `clip` once, to its end, over whatever else plays.
    virtual void PlayOneShot(const AudioClip& clip, float volume, bool muted) = 0;
    // Plays `clip` on a voice, instead of what the voice played.
    virtual void Play(std::uint64_t voice, const AudioClip& clip, bool loop, float volume, bool muted) = 0;
    // The volume or the mute of a voice changed while it plays.
    virtual void SetVoice(std::uint64_t voice, float volume, bool muted) = 0;
    virtual void Stop(std::uint64_t voice) = 0;
};

}  // namespace Torvane::Engine
