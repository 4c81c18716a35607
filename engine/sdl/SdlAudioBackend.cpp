/*
 * Plays clips through SDL_mixer on two sets of channels. The lower ones go to voices, which are
 * known by a number and can be adjusted, stopped or asked about later; the rest form a group for
 * one-shots, which are started and forgotten. Both ways of playing first have the clip decoded, or
 * find it decoded already under its key. Where no audio can be opened, a silent backend takes this
 * one's place.
 */
#include "engine/sdl/SdlAudioBackend.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace Torvane::Engine::Sdl {
namespace {

constexpr int kOneShotGroup = 1;
constexpr int kChunkFrames = 1024;

// Half volume gives 64 of the mixer's 128 steps, and values outside 0 to 1 are clamped. A muted
// sound still plays, at zero, so it is further along when unmuted.
int MixerVolume(float volume, bool muted) {
    if (muted) {
        return 0;
    }
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

std::size_t HashOf(const std::string& bytes) { return std::hash<std::string_view>{}(bytes); }

}  // namespace

void SdlAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw std::runtime_error(std::string("no audio: ") + SDL_GetError());
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kChunkFrames) != 0) {
        // Copied before the subsystem closes, which could change the error text. The subsystem is
        // closed by hand because a constructor that throws gets no destructor call.
        const std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("no audio device: " + reason);
    }
    Mix_AllocateChannels(kVoiceChannels + kOneShotChannels);
    // The group's last channel is inclusive, hence the -1.
    Mix_GroupChannels(kVoiceChannels, kVoiceChannels + kOneShotChannels - 1, kOneShotGroup);
}

SdlAudioBackend::~SdlAudioBackend() {
    // The order matters: channels stop before their chunks are freed, and the chunks go while the
    // mixer is still open. Left to the member's own destructor, they would be freed after it
    // closed.
    Mix_HaltChannel(-1);
    _decoded.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Prepare(const AudioClip& clip) {
    const std::size_t hash = HashOf(clip.Bytes());
    // The hash notices a clip whose bytes changed under the same key, which is then decoded anew.
    if (const auto found = _decoded.find(clip.Key()); found != _decoded.end() && found->second.bytesHash == hash) {
        return;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(clip.Bytes().data(), static_cast<int>(clip.Bytes().size()));
    // The 1 makes the mixer close the stream, even when loading fails.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
    if (chunk == nullptr) {
        throw std::runtime_error(std::string("not a sound the mixer can play: ") + Mix_GetError());
    }
    // Replacing a chunk stops the channels that still play it.
    _decoded[clip.Key()] = Decoded{hash, std::unique_ptr<Mix_Chunk, ChunkDeleter>(chunk)};
}

Mix_Chunk* SdlAudioBackend::ChunkOf(const AudioClip& clip) {
    Prepare(clip);
    return _decoded.at(clip.Key()).chunk.get();
}

void SdlAudioBackend::PlayOneShot(const AudioClip& clip, float volume, bool muted) {
    Mix_Chunk* chunk = ChunkOf(clip);
    int channel = Mix_GroupAvailable(kOneShotGroup);
    if (channel < 0) {
        // With every one-shot channel busy, the sound that has played longest is cut off for the
        // new one.
        channel = Mix_GroupOldest(kOneShotGroup);
    }
    Mix_Volume(channel, MixerVolume(volume, muted));
    Mix_PlayChannel(channel, chunk, 0);
}

// A voice channel no voice holds, or one whose voice finished playing its clip.
std::optional<int> SdlAudioBackend::FreeVoiceChannel() {
    for (int channel = 0; channel < kVoiceChannels; ++channel) {
        const auto holder = std::find_if(_voiceChannels.begin(), _voiceChannels.end(),
                                         [channel](const auto& entry) { return entry.second == channel; });
        if (holder == _voiceChannels.end()) {
            return channel;
        }
        if (Mix_Playing(channel) == 0) {
            // The finished voice gives up its entry here, so VoiceOf has nothing for it from now
            // on.
            _voiceChannels.erase(holder);
            return channel;
        }
    }
    return std::nullopt;
}

// A voice that already has a channel starts over on it. A new voice that finds none free is
// dropped with a warning and leaves no entry.
void SdlAudioBackend::Play(std::uint64_t voice, const AudioClip& clip, bool loop, float volume, bool muted) {
    Mix_Chunk* chunk = ChunkOf(clip);
    auto found = _voiceChannels.find(voice);
    if (found == _voiceChannels.end()) {
        const auto channel = FreeVoiceChannel();
        if (!channel) {
            Log::Warning("sound " + clip.Key() + " not played: all " + std::to_string(kVoiceChannels) +
                         " voices are playing");
            return;
        }
        found = _voiceChannels.emplace(voice, *channel).first;
    }
    Mix_Volume(found->second, MixerVolume(volume, muted));
    // -1 repeats without end; 0 plays the clip once.
    Mix_PlayChannel(found->second, chunk, loop ? -1 : 0);
}

void SdlAudioBackend::SetVoice(std::uint64_t voice, float volume, bool muted) {
    if (const auto found = _voiceChannels.find(voice); found != _voiceChannels.end()) {
        Mix_Volume(found->second, MixerVolume(volume, muted));
    }
}

void SdlAudioBackend::Stop(std::uint64_t voice) {
    if (const auto found = _voiceChannels.find(voice); found != _voiceChannels.end()) {
        Mix_HaltChannel(found->second);
        _voiceChannels.erase(found);
    }
}

// A voice that finished keeps its entry until its channel is needed, and is reported as not
// playing; nothing is returned for one that holds no channel. The volume is the mixer's, so a
// muted voice shows 0.
std::optional<SdlAudioBackend::VoiceState> SdlAudioBackend::VoiceOf(std::uint64_t voice) const {
    const auto found = _voiceChannels.find(voice);
    if (found == _voiceChannels.end()) {
        return std::nullopt;
    }
    // Passing -1 reads the volume without changing it.
    return VoiceState{Mix_Playing(found->second) != 0,
                      static_cast<float>(Mix_Volume(found->second, -1)) / MIX_MAX_VOLUME};
}

std::unique_ptr<AudioBackend> OpenAudioBackend() {
    try {
        return std::make_unique<SdlAudioBackend>();
    } catch (const std::runtime_error& error) {
        Log::Info(std::string(error.what()) + "; the game plays silently");
        return std::make_unique<NullAudioBackend>();
    }
}

}  // namespace Torvane::Engine::Sdl
