#pragma once

#include "engine/core/AssetFolder.h"
#include "engine/core/Loop.h"
#include "engine/core/Picture.h"
#include "engine/sdl/render/Texture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace Torvane::Engine::Sdl {

// The textures of what is drawn: pictures in memory (downloads, sprites the game loaded) and
// sprites named by key, read at once from assets/sprites/KEY.png so a screen never shows a
// half-loaded frame. A texture nobody drew for a while is dropped.
class TextureCache {
public:
    // Textures unused for this many frames of the loop are dropped: counted in the loop's frames,
    // not in frames drawn, so that a headless run drawing only its screenshots does not keep
    // every screen's pictures.
    static constexpr std::int64_t kKeepLoopFrames = 120;
    // Resized copies go sooner: a picture that changes size as it animates makes one a frame.
    static constexpr std::int64_t kKeepResizedFrames = 2;

    TextureCache(const std::filesystem::path& assetsDirectory, Loop& loop);

    // The texture of a picture, made once while the picture lives; null for an empty picture.
    const Texture* Of(const std::shared_ptr<const Picture>& picture);
    // The texture of a sprite key; null when no readable sprite has that key (logged once).
    const Texture* Sprite(const std::string& key);
    // What stands in for a sprite that is missing: a checkerboard no artist would draw.
    const Texture& Missing() const { return _missing; }

    // The frame being drawn, for the resized copies' bookkeeping.
    std::int64_t CurrentFrame() const { return _frame; }
    // Starts a frame: drops the textures not drawn lately, before the frame makes new ones.
    void StartFrame();
    // Ends a frame: drops the resized copies it did not use.
    void EndFrame();

private:
    struct PictureEntry {
        std::weak_ptr<const Picture> picture;
        std::unique_ptr<Texture> texture;
        std::int64_t lastUsed = 0;  // the loop's frame
    };
    struct SpriteEntry {
        std::unique_ptr<Texture> texture;  // null: missing
        std::int64_t lastUsed = 0;         // the loop's frame
    };

    std::unique_ptr<Texture> ReadSprite(const std::string& key) const;
    std::int64_t LoopFrame() const { return _loop.GetTime().FrameCount(); }

    Loop& _loop;
    AssetFolder _sprites;
    Texture _missing;
    std::unordered_map<const Picture*, PictureEntry> _pictures;
    std::unordered_map<std::string, SpriteEntry> _spriteTextures;
    std::int64_t _frame = 1;
    std::int64_t _lastDrawnLoopFrame = 0;
};

}  // namespace Torvane::Engine::Sdl
