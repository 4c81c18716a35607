#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Torvane::Engine {

// A folder of assets addressed by key: KEY.EXT inside it, where a key may name subfolders
// ("icons/coin") but never leave the folder. Keys are often built from what the server sends
// (a token symbol), so anything else is no asset at all.
class AssetFolder {
public:
    AssetFolder(std::filesystem::path directory, std::string extension);

    // The file's bytes; nothing for a key that names no readable file of the folder.
    std::optional<std::string> Read(std::string_view key) const;
    // Where the file of a valid key is (it need not exist).
    std::filesystem::path PathOf(std::string_view key) const;

    // Letters, digits, '-', '_' and '.', in names joined by '/'; no name is empty, "." or "..".
    static bool IsValidKey(std::string_view key);

private:
    std::filesystem::path _directory;
    std::string _extension;
};

}  // namespace Torvane::Engine
