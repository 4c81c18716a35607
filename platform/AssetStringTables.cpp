/*
 * Finds and reads translation tables kept as one JSON file per collection and locale. Locales
 * walks the folders and gathers the file names, while ReadEntries loads a single table. Neither
 * keeps anything between calls: the folder path is the only state, so each call sees the files as
 * they are on disk at that moment.
 */
#include "platform/AssetStringTables.h"

#include "engine/core/AssetFolder.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <system_error>

namespace Torvane::Platform {
namespace {

constexpr std::string_view kTableExtension = ".json";

}  // namespace

AssetStringTables::AssetStringTables(std::filesystem::path folder) : _folder(std::move(folder)) {}

std::vector<std::string> AssetStringTables::Locales() const {
    std::vector<std::string> locales;
    // With an error code, a folder that cannot be opened gives an empty iteration rather than an
    // exception, so a missing root yields no locales.
    std::error_code error;
    for (const auto& collection : std::filesystem::directory_iterator(_folder, error)) {
        if (!collection.is_directory()) {
            continue;
        }
        for (const auto& file : std::filesystem::directory_iterator(collection.path(), error)) {
            const auto name = file.path().filename().string();
            if (file.path().extension() == kTableExtension) {
                // Cuts the extension off the name: "de.json" has 7 characters, less 5 leaves "de".
                locales.push_back(name.substr(0, name.size() - kTableExtension.size()));
            }
        }
    }
    // A locale is found once per collection that has it, and unique() drops only neighbouring
    // duplicates, so the sort must come first.
    std::sort(locales.begin(), locales.end());
    locales.erase(std::unique(locales.begin(), locales.end()), locales.end());
    return locales;
}

std::optional<StringTable::Entries> AssetStringTables::ReadEntries(std::string_view collection,
                                                                   std::string_view locale) const {
    // Both names become parts of a path below, so they are checked before any file is touched.
    if (!Engine::AssetFolder::IsValidKey(collection) || !Engine::AssetFolder::IsValidKey(locale)) {
        return std::nullopt;
    }
    const Engine::AssetFolder folder(_folder / std::string(collection), std::string(kTableExtension));
    const auto text = folder.Read(locale);
    if (!text) {
        return std::nullopt;
    }
    const auto file = folder.PathOf(locale).string();
    nlohmann::ordered_json json;
    try {
        json = Engine::ParseJson(*text);
    } catch (const Engine::JsonTextError& error) {
        Engine::Log::Error("cannot read the string table " + file + ": " + error.what());
        return std::nullopt;
    }
    if (!json.is_object()) {
        Engine::Log::Error("cannot read the string table " + file + ": expected an object from key to text");
        return std::nullopt;
    }
    StringTable::Entries entries;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) {
            Engine::Log::Error("the string table " + file + " gives '" + key + "' no text: expected a string");
            // One bad value costs only its own key; the other texts of the table are still loaded.
            continue;
        }
        entries.emplace(key, value.get<std::string>());
    }
    return entries;
}

}  // namespace Torvane::Platform
