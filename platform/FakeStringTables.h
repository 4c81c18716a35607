#pragma once

#include "platform/StringTables.h"

#include <algorithm>
#include <map>
#include <string>

namespace Torvane::Platform {

// String tables held in memory, for tests: texts are set per collection and locale, before the
// tables are first asked for (a table once made is kept).
class FakeStringTables final : public StringTables {
public:
    void SetEntries(const std::string& collection, const std::string& locale, StringTable::Entries entries) {
        _entries[{collection, locale}] = std::move(entries);
    }

    std::vector<std::string> Locales() const override {
        std::vector<std::string> locales;
        for (const auto& [where, entries] : _entries) {
            if (std::find(locales.begin(), locales.end(), where.second) == locales.end()) {
                locales.push_back(where.second);
            }
        }
        std::sort(locales.begin(), locales.end());
        return locales;
    }

protected:
    std::optional<StringTable::Entries> ReadEntries(std::string_view collection,
                                                    std::string_view locale) const override {
        const auto found = _entries.find({std::string(collection), std::string(locale)});
        return found == _entries.end() ? std::nullopt : std::optional(found->second);
    }

private:
    std::map<std::pair<std::string, std::string>, StringTable::Entries> _entries;
};

}  // namespace Torvane::Platform
