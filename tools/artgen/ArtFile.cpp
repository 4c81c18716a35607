/*
 * Lists the generated sprites and sounds as files whose bytes are made on demand, and writes them
 * to disk. Building the list renders nothing: each entry keeps a function that owns what it needs,
 * and WriteInto calls it.
 */
#include "tools/artgen/ArtFile.h"

#include "engine/sdl/SdlPictureDecoder.h"
#include "tools/artgen/sounds/SoundCatalog.h"
#include "tools/artgen/sprites/SpriteCatalog.h"
#include "tools/artgen/synth/WavWriter.h"

#include <fstream>
#include <mutex>
#include <stdexcept>

namespace Torvane::ArtGen {
namespace {

std::string EncodeSprite(const SpriteSpec& sprite) {
    const Engine::Picture picture = SpriteCatalog::Render(sprite);
    // SDL_image keeps unguarded global state around its PNG writer.
    static std::mutex encoderMutex;
    // Rendering is already done at this point, so threads wait for each other only while encoding.
    std::lock_guard lock(encoderMutex);
    return Engine::Sdl::EncodePng(picture);
}

}  // namespace

std::vector<ArtFile> ArtFile::All() {
    std::vector<ArtFile> files;
    for (SpriteSpec& sprite : SpriteCatalog::All()) {
        // The key is copied first because the sprite is moved into the closure below.
        std::string key = sprite.key;
        files.push_back({key, std::filesystem::path("sprites") / (key + ".png"),
                         [sprite = std::move(sprite)] { return EncodeSprite(sprite); }});
    }
    for (SoundSpec& sound : SoundCatalog::All()) {
        std::string key = sound.key;
        files.push_back({key, std::filesystem::path("sounds") / (key + ".wav"),
                         [make = std::move(sound.make)] { return WavWriter::Encode(make()); }});
    }
    return files;
}

const std::vector<std::filesystem::path>& ArtFile::Folders() {
    // Must match the folder names that All puts in its paths.
    static const std::vector<std::filesystem::path> folders = {"sprites", "sounds"};
    return folders;
}

void ArtFile::WriteInto(const std::filesystem::path& assetsDirectory) const {
    // Rendering comes before the file is opened, so an exception from it leaves an existing file
    // untouched.
    const std::string bytes = render();
    const std::filesystem::path target = assetsDirectory / path;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream stream(target, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check below also catches a write that fails only then, as
    // well as a failed open.
    stream.close();
    if (!stream) {
        throw std::runtime_error("cannot write " + target.string());
    }
}

}  // namespace Torvane::ArtGen
