/*
 * Hands out decoded pictures by key, remembering them through weak pointers so that the cache
 * alone keeps none alive. Load waits a frame, then Read tries the cache, the folder and the
 * decoder in turn.
 */
#include "engine/scene/SpriteLibrary.h"

#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"

#include <exception>

namespace Torvane::Engine {

SpriteLibrary::SpriteLibrary(const std::filesystem::path& assetsDirectory)
    : _sprites(assetsDirectory / "sprites", ".png") {}

Task<std::shared_ptr<const Picture>> SpriteLibrary::Load(std::string key) {
    co_await NextFrame();
    co_return Current().Read(key);
}

std::shared_ptr<const Picture> SpriteLibrary::Read(const std::string& key) {
    if (const auto found = _loaded.find(key); found != _loaded.end()) {
        if (auto loaded = found->second.lock()) {
            return loaded;
        }
    }
    const auto bytes = _sprites.Read(key);
    if (!bytes) {
        Log::Warning("missing sprite: " + key);
        return nullptr;
    }
    std::shared_ptr<const Picture> picture;
    try {
        picture = std::make_shared<const Picture>(PictureDecoder::Decode(*bytes));
    } catch (const std::exception& error) {
        Log::Warning("missing sprite: " + key + " (" + error.what() + ")");
        return nullptr;
    }
    // Replaces an expired entry too. Failures return earlier and are not remembered, so the next
    // request reads the file again.
    _loaded[key] = picture;
    return picture;
}

}  // namespace Torvane::Engine
