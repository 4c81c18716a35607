/*
 * Turns a key into a file path under one directory and reads that file, giving nothing for a
 * malformed key or an absent file.
 */
#include "engine/core/AssetFolder.h"

#include "engine/core/FileBytes.h"

namespace Torvane::Engine {

AssetFolder::AssetFolder(std::filesystem::path directory, std::string extension)
    : _directory(std::move(directory)), _extension(std::move(extension)) {}

// Checks each name between slashes: "guns/laser.1" passes, while "/a", "a/", "a//b" and "../a"
// fail.
bool AssetFolder::IsValidKey(std::string_view key) {
    if (key.empty()) {
        return false;
    }
    std::size_t nameStart = 0;
    // Runs one past the end so that the last name is checked too; the size test comes first, so
    // key[i] is not read there.
    for (std::size_t i = 0; i <= key.size(); ++i) {
        if (i == key.size() || key[i] == '/') {
            const std::string_view name = key.substr(nameStart, i - nameStart);
            if (name.empty() || name == "." || name == "..") {
                return false;
            }
            nameStart = i + 1;
            continue;
        }
        const char c = key[i];
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                             c == '_' || c == '.';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> AssetFolder::Read(std::string_view key) const {
    if (!IsValidKey(key)) {
        return std::nullopt;
    }
    const std::filesystem::path file = PathOf(key);
    std::error_code error;
    // With the error code, a failed lookup returns false instead of throwing.
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    return ReadFileBytes(file);
}

std::filesystem::path AssetFolder::PathOf(std::string_view key) const {
    // Appended as text, so "laser.1" with ".wav" becomes "laser.1.wav" and keeps its own dot.
    return _directory / (std::string(key) + _extension);
}

}  // namespace Torvane::Engine
