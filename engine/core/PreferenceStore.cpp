/*
 * Holds preferences as a JSON object in memory, which the constructor fills from the file and
 * reads are answered from. Each SetString, and each DeleteKey that removes something, writes the
 * whole object back through Save. The constructor accepts the file only if all its members are
 * texts, which lets GetString convert without a type check.
 */
#include "engine/core/PreferenceStore.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace Torvane::Engine {
namespace {

bool IsTextMap(const nlohmann::ordered_json& value) {
    if (!value.is_object()) {
        return false;
    }
    for (const auto& [key, member] : value.items()) {
        if (!member.is_string()) {
            return false;
        }
    }
    return true;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : _file(std::move(file)) {
    AtomicFile::RemoveUnfinishedWrite(_file);
    const auto contents = AtomicFile::Read(_file);
    if (!contents) {
        return;
    }
    // Starts as null, so after a failed parse IsTextMap refuses it and the file goes the same way
    // as one of the wrong shape.
    nlohmann::ordered_json parsed;
    try {
        parsed = ParseJson(*contents);
    } catch (const JsonTextError&) {
        // set aside below, like any other file that is no object of texts
    }
    if (IsTextMap(parsed)) {
        _values = std::move(parsed);
        return;
    }
    const auto aside = std::filesystem::path(_file.string() + ".unreadable");
    // A failed rename is not fatal: the store still starts empty.
    std::error_code ignored;
    std::filesystem::rename(_file, aside, ignored);
    Log::Error("the preference file " + _file.string() + " is not a JSON object of texts; moved it to " +
               aside.string() + " and started with empty preferences");
}

std::string PreferenceStore::GetString(std::string_view key) const {
    const auto found = _values.find(std::string(key));
    return found == _values.end() ? std::string() : found->get<std::string>();
}

bool PreferenceStore::HasKey(std::string_view key) const { return _values.contains(std::string(key)); }

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    _values[std::string(key)] = std::string(value);
    Save();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (_values.erase(std::string(key)) > 0) {
        Save();
    }
}

void PreferenceStore::Save() const {
    // A bare file name has no parent, so there is no directory to make.
    if (_file.has_parent_path()) {
        std::filesystem::create_directories(_file.parent_path());
    }
    AtomicFile::Write(_file, _values.dump(2), _observer);
}

}  // namespace Torvane::Engine
