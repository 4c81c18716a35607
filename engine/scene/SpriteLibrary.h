#pragma once

#include "engine/core/AssetFolder.h"
#include "engine/core/Picture.h"
#include "engine/core/ScopedInstance.h"
#include "engine/core/Task.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace Torvane::Engine {

// The sprites of the program (assets/sprites/KEY.png), decoded by the backend's PictureDecoder.
class SpriteLibrary : public ScopedInstance<SpriteLibrary> {
public:
    static constexpr const char* kKindName = "SpriteLibrary";

    explicit SpriteLibrary(const std::filesystem::path& assetsDirectory);

    // The picture of a sprite key, ready on a later frame. A key with no sprite, or a file that
    // does not decode, yields nothing and is logged ("missing sprite: KEY"). A picture still in
    // use is handed out again rather than decoded twice.
    static Task<std::shared_ptr<const Picture>> Load(std::string key);

private:
    std::shared_ptr<const Picture> Read(const std::string& key);

    AssetFolder _sprites;
    std::unordered_map<std::string, std::weak_ptr<const Picture>> _loaded;
};

}  // namespace Torvane::Engine
