/*
 * Keeps two records in place of sound: a bounded history of starts, and the present state of each
 * voice. One-shots enter only the history.
 */
#include "engine/audio/NullAudioBackend.h"

#include <utility>

namespace Torvane::Engine {

void NullAudioBackend::PlayOneShot(const AudioClip& clip, float volume, bool muted) {
    Record({clip.Key(), true, false, volume, muted});
}

void NullAudioBackend::Play(std::uint64_t voice, const AudioClip& clip, bool loop, float volume, bool muted) {
    Record({clip.Key(), false, loop, volume, muted});
    _voices[voice] = {clip.Key(), loop, volume, muted};
}

// Changes the voice's state but not the history, which keeps the values at the start. A voice that
// is not playing is ignored.
void NullAudioBackend::SetVoice(std::uint64_t voice, float volume, bool muted) {
    if (const auto found = _voices.find(voice); found != _voices.end()) {
        found->second.volume = volume;
        found->second.muted = muted;
    }
}

void NullAudioBackend::Stop(std::uint64_t voice) { _voices.erase(voice); }

void NullAudioBackend::Record(PlayedSound sound) {
    _played.push_back(std::move(sound));
    // The 1001st start pushes out the oldest, leaving 1000.
    if (_played.size() > kPlayedKept) {
        _played.pop_front();
    }
}

std::optional<NullAudioBackend::Voice> NullAudioBackend::VoiceOf(std::uint64_t voice) const {
    const auto found = _voices.find(voice);
    return found != _voices.end() ? std::optional(found->second) : std::nullopt;
}

}  // namespace Torvane::Engine
