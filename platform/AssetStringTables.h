#pragma once

#include "platform/StringTables.h"

#include <filesystem>

namespace Torvane::Platform {

// The string tables shipped with the game: COLLECTION/LOCALE.json under one folder (strings/UI/de.json),
// each a JSON object from key to text.
class AssetStringTables final : public StringTables {
public:
    explicit AssetStringTables(std::filesystem::path folder);

    // Every LOCALE that some collection has a file for.
    std::vector<std::string> Locales() const override;

protected:
    // A file that is no object of texts is logged, naming what was expected, and gives nothing.
    std::optional<StringTable::Entries> ReadEntries(std::string_view collection,
                                                    std::string_view locale) const override;

private:
    std::filesystem::path _folder;
};

}  // namespace Torvane::Platform
