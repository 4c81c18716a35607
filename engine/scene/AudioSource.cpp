/*
 * Turns a source's settings into calls on the audio backend, under a voice id that belongs to this
 * source alone. Volume and mute are stored here and passed on while the voice counts as playing;
 * otherwise the next Play hands them over. One-shots carry no voice id, so Stop and later volume
 * changes do not reach them.
 */
#include "engine/scene/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Torvane::Engine {
namespace {

std::uint64_t NextVoice() {
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace

AudioSource::AudioSource() : _voice(NextVoice()) {}

bool AudioSource::CanPlay() const { return IsEnabled() && !IsDestroyed() && GetGameObject().ActiveInHierarchy(); }

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_playing) {
        Audio::Current().Backend().SetVoice(_voice, _volume, _muted);
    }
}

void AudioSource::SetMuted(bool muted) {
    _muted = muted;
    if (_playing) {
        Audio::Current().Backend().SetVoice(_voice, _volume, _muted);
    }
}

void AudioSource::Play() {
    if (!_clip || !CanPlay()) {
        return;
    }
    // The flag means started and not stopped since; nothing here clears it when a clip runs out.
    Audio::Current().Backend().Play(_voice, *_clip, _looping, _volume, _muted);
    _playing = true;
}

void AudioSource::Stop() {
    if (_playing) {
        _playing = false;
        Audio::Current().Backend().Stop(_voice);
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!clip || !CanPlay()) {
        return;
    }
    // The product is clamped, not the scale: volume 0.5 with scale 3 gives 1.5 and plays at 1.
    Audio::Current().Backend().PlayOneShot(*clip, std::clamp(_volume * volumeScale, 0.0f, 1.0f), _muted);
}

void AudioSource::OnDestroy() {
    // The audio may be gone already when the program tears down its last scene.
    if (_playing && Audio::Exists()) {
        Audio::Current().Backend().Stop(_voice);
    }
    _playing = false;
}

}  // namespace Torvane::Engine
