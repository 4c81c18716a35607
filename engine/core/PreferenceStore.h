#pragma once

#include "engine/core/AtomicFile.h"
#include "engine/core/ScopedInstance.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace Torvane::Engine {

// The key-value store that persists across launches: one JSON file of texts, rewritten whole
// and atomically on every change, so it is never seen half written.
class PreferenceStore : public ScopedInstance<PreferenceStore> {
public:
    static constexpr const char* kKindName = "PreferenceStore";

    // Loads `file` if it exists, and removes what a write cut short by a crash left beside it. A
    // file that cannot be read as preferences is set aside (renamed with ".unreadable") and the
    // store starts empty.
    explicit PreferenceStore(std::filesystem::path file);

    // An empty text when nothing is stored under `key`.
    std::string GetString(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    const std::filesystem::path& File() const { return _file; }
    // Observes the steps of every write (tests play a crash in the middle of one).
    void SetWriteObserver(AtomicFile::StepObserver observer) { _observer = std::move(observer); }

private:
    void Save() const;

    std::filesystem::path _file;
    nlohmann::ordered_json _values = nlohmann::ordered_json::object();
    AtomicFile::StepObserver _observer;
};

}  // namespace Torvane::Engine
