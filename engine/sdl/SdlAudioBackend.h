#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

struct Mix_Chunk;

namespace Torvane::Engine::Sdl {

// Plays the sounds through SDL_mixer. Each audio source's voice gets a mixer channel of its own
// while it plays; one-shots share the other channels, and when all of those are busy the oldest
// one-shot makes way. One exists at a time (the mixer is one per process).
class SdlAudioBackend final : public AudioBackend {
public:
    static constexpr int kVoiceChannels = 16;
    static constexpr int kOneShotChannels = 16;

    // What a voice's channel does now, as the mixer has it.
    struct VoiceState {
        bool playing;
        float volume;  // 0 while muted
    };

    // Opens the system's default audio device. Throws std::runtime_error with SDL's reason when
    // there is none.
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void Prepare(const AudioClip& clip) override;
    void PlayOneShot(const AudioClip& clip, float volume, bool muted) override;
    void Play(std::uint64_t voice, const AudioClip& clip, bool loop, float volume, bool muted) override;
    void SetVoice(std::uint64_t voice, float volume, bool muted) override;
    void Stop(std::uint64_t voice) override;

    // Nothing for a voice that holds no channel (never played, or stopped).
    std::optional<VoiceState> VoiceOf(std::uint64_t voice) const;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    // A clip's decoded samples; a clip read again with the same bytes keeps them, so its sound
    // playing now is not cut.
    struct Decoded {
        std::size_t bytesHash;
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
    };

    Mix_Chunk* ChunkOf(const AudioClip& clip);
    std::optional<int> FreeVoiceChannel();

    std::unordered_map<std::string, Decoded> _decoded;
    std::unordered_map<std::uint64_t, int> _voiceChannels;
};

// The desktop's backend when the machine has an audio device, else one that plays nothing; the
// missing device is logged, never an error.
std::unique_ptr<AudioBackend> OpenAudioBackend();

}  // namespace Torvane::Engine::Sdl
