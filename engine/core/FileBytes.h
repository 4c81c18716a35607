#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Torvane::Engine {

// A whole file's bytes, as they stand on disk; nothing when it cannot be opened or read. The
// caller says what the file was for in its own error.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file);

}  // namespace Torvane::Engine
