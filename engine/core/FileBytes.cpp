/*
 * Loads a whole file into a string; an empty file gives an empty string, not nullopt.
 */
#include "engine/core/FileBytes.h"

#include <fstream>
#include <iterator>

namespace Torvane::Engine {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& file) {
    // Binary mode keeps line endings untranslated.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace Torvane::Engine
