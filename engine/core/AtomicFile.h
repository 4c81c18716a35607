#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Torvane::Engine {

// Files replaced whole: a reader sees the old contents or the new, never a mixture, even when
// the process dies in the middle of a write.
class AtomicFile {
public:
    // The moments of a write; a test stops the write at one of them to play a crash.
    enum class Step { TemporaryOpened, HalfWritten, Written, Synced, Renamed };
    using StepObserver = std::function<void(Step)>;

    // Writes `contents` to a temporary file beside `path`, flushes it to disk and renames it over
    // `path`. The file is readable and writable by its owner only. Throws on failure.
    static void Write(const std::filesystem::path& path, std::string_view contents, const StepObserver& observer = {});
    // The contents, or nothing when the file does not exist. Throws when it cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& path);
    // Removes the temporary file that a write cut short by a crash leaves beside `path`; `path`
    // itself still holds the old contents or the new.
    static void RemoveUnfinishedWrite(const std::filesystem::path& path);

    // Creates the directory and its parents; the last one readable by its owner only.
    static void MakePrivateDirectory(const std::filesystem::path& directory);
};

}  // namespace Torvane::Engine
