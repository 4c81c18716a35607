#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Torvane::Platform {

// The texts of one collection of screen texts in one locale, by key.
class StringTable {
public:
    using Entries = std::map<std::string, std::string, std::less<>>;

    StringTable(std::string localeCode, Entries entries)
        : _localeCode(std::move(localeCode)), _entries(std::move(entries)) {}

    // The locale the texts are in: "en", "de".
    const std::string& LocaleCode() const { return _localeCode; }
    // The text of `key`; null when the table has none.
    const std::string* Find(std::string_view key) const {
        const auto found = _entries.find(key);
        return found == _entries.end() ? nullptr : &found->second;
    }
    const Entries& AllEntries() const { return _entries; }

private:
    std::string _localeCode;
    Entries _entries;
};

}  // namespace Torvane::Platform
