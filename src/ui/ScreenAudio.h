#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Task.h"
#include "engine/scene/AudioSource.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::UI {

// The sounds of a page or an overlay screen: the main camera's audio source, the clips the page loaded by key, and the
// background music looped on that source. Muting the source silences the music and every button
// sound with it.
class ScreenAudio {
public:
    static constexpr float kMusicVolume = 0.3f;

    // Takes the main camera's audio source, then loads each sound in turn, waiting for each. A
    // sound that does not load stays silent.
    Engine::Task<void> Load(std::vector<std::string> keys);

    // Plays a loaded sound once.
    void Play(std::string_view key) const;
    // Loops a loaded sound on the source at the music volume.
    void PlayMusic(std::string_view key, bool muted);
    void SetMuted(bool muted);

private:
    std::shared_ptr<const Engine::AudioClip> Clip(std::string_view key) const;

    std::weak_ptr<Engine::AudioSource> _source;
    std::map<std::string, std::shared_ptr<const Engine::AudioClip>, std::less<>> _clips;
};

}  // namespace Torvane::UI
