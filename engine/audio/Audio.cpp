/*
 * Loads sounds by key and shares a clip among its users for as long as one of them holds it.
 */
#include "engine/audio/Audio.h"

#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"

#include <exception>
#include <stdexcept>

namespace Torvane::Engine {

Audio::Audio(const std::filesystem::path& assetsDirectory, std::unique_ptr<AudioBackend> backend)
    : _sounds(assetsDirectory / "sounds", ".wav"), _backend(std::move(backend)) {
    if (!_backend) {
        throw std::invalid_argument("Audio needs a backend; use NullAudioBackend to play nothing");
    }
}

Task<std::shared_ptr<const AudioClip>> Audio::LoadClip(std::string key) {
    // The wait comes before Current(), so the instance in place on the later frame serves the
    // request, even for a clip already loaded.
    co_await NextFrame();
    co_return Current().Read(key);
}

std::shared_ptr<const AudioClip> Audio::Read(const std::string& key) {
    if (const auto found = _loaded.find(key); found != _loaded.end()) {
        // The map holds weak pointers; once the last user lets go, lock() yields null and the file
        // is read again.
        if (auto loaded = found->second.lock()) {
            return loaded;
        }
    }
    auto bytes = _sounds.Read(key);
    if (!bytes) {
        Log::Warning("missing sound: " + key);
        return nullptr;
    }
    auto clip = std::make_shared<const AudioClip>(key, std::move(*bytes));
    try {
        _backend->Prepare(*clip);
    } catch (const std::exception& error) {
        Log::Warning("missing sound: " + key + " (" + error.what() + ")");
        return nullptr;
    }
    // Reached only after Prepare succeeds, so a failed key is tried afresh next time.
    _loaded[key] = clip;
    return clip;
}

}  // namespace Torvane::Engine
