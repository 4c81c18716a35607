#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/AssetFolder.h"
#include "engine/core/ScopedInstance.h"
#include "engine/core/Task.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace Torvane::Engine {

// The sounds of the program (assets/sounds/KEY.wav) and the backend that plays them.
class Audio : public ScopedInstance<Audio> {
public:
    static constexpr const char* kKindName = "Audio";

    Audio(const std::filesystem::path& assetsDirectory, std::unique_ptr<AudioBackend> backend);

    // The clip of a sound key, ready on a later frame. A key with no sound, or a file the backend
    // cannot play, yields nothing and is logged ("missing sound: KEY"). A clip still in use is
    // handed out again rather than read twice.
    static Task<std::shared_ptr<const AudioClip>> LoadClip(std::string key);

    AudioBackend& Backend() { return *_backend; }

private:
    std::shared_ptr<const AudioClip> Read(const std::string& key);

    AssetFolder _sounds;
    std::unique_ptr<AudioBackend> _backend;
    std::unordered_map<std::string, std::weak_ptr<const AudioClip>> _loaded;
};

}  // namespace Torvane::Engine
