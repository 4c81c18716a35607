#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Torvane::ArtGen {

// One generated file of the assets directory: where it goes and how its bytes are made.
struct ArtFile {
    std::string key;
    std::filesystem::path path;  // relative to the assets directory
    std::function<std::string()> render;

    // Every sprite (sprites/KEY.png) and sound (sounds/KEY.wav) of the game.
    static std::vector<ArtFile> All();
    // The folders of the assets directory that hold nothing but generated files.
    static const std::vector<std::filesystem::path>& Folders();

    // Renders the file and writes it under the assets directory, creating its folder.
    void WriteInto(const std::filesystem::path& assetsDirectory) const;
};

}  // namespace Torvane::ArtGen
