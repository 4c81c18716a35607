/*
 * Keeps a Texture for each picture and sprite in use, so that conversion and decoding are not
 * repeated every frame. Of looks pictures up by address and Sprite by key, and both stamp the
 * entry with the loop's frame. StartFrame drops whole textures by that stamp, so pointers obtained
 * earlier must be fetched again after it. EndFrame trims resized copies by a separate count,
 * _frame, which it advances itself; the frame numbers given to Texture::Resized have to come from
 * that same count.
 */
#include "engine/sdl/render/TextureCache.h"

#include "engine/core/Log.h"

#include <exception>

namespace Torvane::Engine::Sdl {
namespace {

Picture Checkerboard() {
    constexpr int kSize = 32;
    constexpr int kCell = 8;
    Picture picture(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Cells alternate along both axes: pixel (9, 0) lies in cell (1, 0), an odd sum, and
            // comes out dark grey.
            const bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
            std::uint8_t* pixel = picture.Pixel(x, y);
            pixel[0] = magenta ? 255 : 32;
            pixel[1] = magenta ? 0 : 32;
            pixel[2] = magenta ? 255 : 32;
            pixel[3] = 255;
        }
    }
    return picture;
}

}  // namespace

TextureCache::TextureCache(const std::filesystem::path& assetsDirectory, Loop& loop)
    : _loop(loop), _sprites(assetsDirectory / "sprites", ".png"), _missing(Checkerboard()) {}

const Texture* TextureCache::Of(const std::shared_ptr<const Picture>& picture) {
    // Texture's constructor throws on such sizes, so they are answered with null here.
    if (!picture || picture->width <= 0 || picture->height <= 0) {
        return nullptr;
    }
    auto& entry = _pictures[picture.get()];
    // An address may come back for a new picture once the old one is gone.
    if (!entry.texture || entry.picture.lock() != picture) {
        // Held weakly, so the cache does not keep the picture alive; the texture has its own
        // converted pixels.
        entry.picture = picture;
        entry.texture = std::make_unique<Texture>(*picture);
    }
    entry.lastUsed = LoopFrame();
    return entry.texture.get();
}

const Texture* TextureCache::Sprite(const std::string& key) {
    auto found = _spriteTextures.find(key);
    if (found == _spriteTextures.end()) {
        // A failed read is stored as a null texture, so later calls find it and neither read nor
        // warn again.
        found = _spriteTextures.emplace(key, SpriteEntry{ReadSprite(key), 0}).first;
    }
    found->second.lastUsed = LoopFrame();
    return found->second.texture.get();
}

std::unique_ptr<Texture> TextureCache::ReadSprite(const std::string& key) const {
    const auto bytes = _sprites.Read(key);
    if (!bytes) {
        Log::Warning("missing sprite: " + key);
        return nullptr;
    }
    // A file that is there but can't be decoded ends up like a missing one, with the reason in the
    // log.
    try {
        return std::make_unique<Texture>(PictureDecoder::Decode(*bytes));
    } catch (const std::exception& error) {
        Log::Warning("missing sprite: " + key + " (" + error.what() + ")");
        return nullptr;
    }
}

void TextureCache::StartFrame() {
    const std::int64_t now = LoopFrame();
    // Frames drawn far apart (headless screenshots) start afresh: the screen pictured last is
    // seldom the next one, and its pictures would add up with the next one's.
    const bool drawnFarApart = now - _lastDrawnLoopFrame > 1;
    // Drawn in loop frames 100 and then 160, the cutoff is 160 and everything stamped earlier
    // goes; drawn in 100 and 101, entries get the kKeepLoopFrames grace.
    const std::int64_t oldest = drawnFarApart ? now : now - kKeepLoopFrames;
    _lastDrawnLoopFrame = now;
    std::erase_if(_pictures,
                  [&](const auto& entry) { return entry.second.picture.expired() || entry.second.lastUsed < oldest; });
    // A missing sprite stays remembered, so the disk is not asked again each frame.
    std::erase_if(_spriteTextures,
                  [&](const auto& entry) { return entry.second.texture && entry.second.lastUsed < oldest; });
}

void TextureCache::EndFrame() {
    // The frame just drawn counts as one of those kept: if kKeepResizedFrames were 3, frame 10
    // would keep copies stamped 8, 9 and 10.
    const std::int64_t oldestResized = _frame - kKeepResizedFrames + 1;
    for (const auto& [picture, entry] : _pictures) {
        entry.texture->DropResizedBefore(oldestResized);
    }
    for (const auto& [key, entry] : _spriteTextures) {
        // Remembered missing sprites have no texture to trim.
        if (entry.texture) {
            entry.texture->DropResizedBefore(oldestResized);
        }
    }
    _missing.DropResizedBefore(oldestResized);
    // Advanced last, so the cutoff above is still worked out from the frame that is ending.
    ++_frame;
}

}  // namespace Torvane::Engine::Sdl
