#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>

namespace Torvane::Engine {

// Plays sounds at an object (the main camera's source plays the music and the buttons) through
// the Audio backend. A muted source keeps playing, silently; a source plays nothing while it is
// disabled, its object inactive, or after it is destroyed, which also stops its voice.
class AudioSource : public Component {
public:
    AudioSource();

    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }
    bool IsLooping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }
    float Volume() const { return _volume; }
    // Clamped to [0, 1]; applies at once to what the source plays.
    void SetVolume(float volume);
    bool IsMuted() const { return _muted; }
    void SetMuted(bool muted);

    // Plays the source's clip on its voice, from the start, looped when set. No clip, no sound.
    void Play();
    void Stop();
    // Plays `clip` once over whatever the source plays, at the source's volume times `volumeScale`.
    // A clip that failed to load (null) plays nothing.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1);

    // The source's own voice in the backend.
    std::uint64_t VoiceId() const { return _voice; }

protected:
    void OnDestroy() override;

private:
    bool CanPlay() const;

    std::uint64_t _voice;
    std::shared_ptr<const AudioClip> _clip;
    bool _looping = false;
    float _volume = 1;
    bool _muted = false;
    bool _playing = false;
};

}  // namespace Torvane::Engine
