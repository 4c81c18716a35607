/*
 * Resolves a culture to a locale that has texts, and builds and caches one merged table per
 * collection and locale. SelectLocale changes the locale GetTable reads, then raises
 * OnLocaleChanged, which re-runs the handlers of SubscribeTableChanged. Cached tables are shared
 * and const, so a table fetched before a switch keeps its old texts.
 */
#include "platform/StringTables.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Torvane::Platform {

std::optional<std::string> StringTables::MatchLocale(std::string_view culture) const {
    std::string name(culture);
    // With "en" and "de" available, "de_AT" becomes "de-AT", has no exact match and falls back to
    // "de". The comparison is case-sensitive.
    std::replace(name.begin(), name.end(), '_', '-');
    const auto locales = Locales();
    const auto spoken = [&locales](const std::string& locale) {
        return std::find(locales.begin(), locales.end(), locale) != locales.end();
    };
    if (spoken(name)) {
        return name;
    }
    if (auto language = name.substr(0, name.find('-')); spoken(language)) {
        return language;
    }
    return std::nullopt;
}

bool StringTables::SelectLocale(std::string_view culture) {
    const auto locale = MatchLocale(culture);
    if (!locale) {
        return false;
    }
    if (*locale != _locale) {
        // Stored before the event is raised, so a handler that calls GetTable gets the new
        // locale's texts.
        _locale = *locale;
        Engine::Log::Info("StringTables: the screens now speak " + _locale);
        OnLocaleChanged.Raise(_locale);
    }
    return true;
}

std::shared_ptr<const StringTable> StringTables::GetTable(std::string_view collection) {
    auto key = std::make_pair(std::string(collection), _locale);
    if (auto found = _tables.find(key); found != _tables.end()) {
        return found->second;
    }
    auto entries = ReadEntries(collection, kFallbackLocale).value_or(StringTable::Entries{});
    if (_locale != kFallbackLocale) {
        auto translated = ReadEntries(collection, _locale).value_or(StringTable::Entries{});
        // The translation's texts win; what it lacks stays English.
        translated.merge(entries);
        entries = std::move(translated);
    }
    // A collection without texts is cached as an empty table too, so it is not read again.
    auto table = std::make_shared<const StringTable>(_locale, std::move(entries));
    _tables.emplace(std::move(key), table);
    return table;
}

Engine::Subscription StringTables::SubscribeTableChanged(std::function<void()> handler) {
    auto subscription = OnLocaleChanged.Subscribe([handler](const std::string&) { handler(); });
    handler();
    return subscription;
}

}  // namespace Torvane::Platform
