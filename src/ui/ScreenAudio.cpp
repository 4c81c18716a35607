/*
 * Plays a page's sounds through one audio source that it refers to weakly, next to a map of loaded
 * clips. Load has to come first: until it has found the source and stored a clip, the playing
 * methods have nothing to work with. Once the source is gone, they do nothing.
 */
#include "src/ui/ScreenAudio.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"

namespace Torvane::UI {

Engine::Task<void> ScreenAudio::Load(std::vector<std::string> keys) {
    if (const auto camera = Engine::Camera::Main()) {
        _source = camera->GetGameObject().GetComponent<Engine::AudioSource>();
    }
    // The keys are taken by value, so they live in the coroutine and the reference stays valid
    // across each wait. Clips stored so far can be played while later ones load.
    for (auto& key : keys) {
        auto clip = co_await Engine::Audio::LoadClip(key);
        // The key is moved only after the load has used it; a key listed twice ends up with the
        // later clip.
        _clips[std::move(key)] = std::move(clip);
    }
}

void ScreenAudio::Play(std::string_view key) const {
    if (const auto source = _source.lock()) {
        source->PlayOneShot(Clip(key));
    }
}

void ScreenAudio::PlayMusic(std::string_view key, bool muted) {
    if (const auto source = _source.lock()) {
        source->SetClip(Clip(key));
        source->SetLooping(true);
        source->SetVolume(kMusicVolume);
        // Set before playback starts, so muted music is silent from its first moment.
        source->SetMuted(muted);
        source->Play();
    }
}

void ScreenAudio::SetMuted(bool muted) {
    if (const auto source = _source.lock()) {
        source->SetMuted(muted);
    }
}

std::shared_ptr<const Engine::AudioClip> ScreenAudio::Clip(std::string_view key) const {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    const auto found = _clips.find(key);
    return found == _clips.end() ? nullptr : found->second;
}

}  // namespace Torvane::UI
