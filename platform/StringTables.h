#pragma once

#include "engine/core/Event.h"
#include "engine/core/ScopedInstance.h"
#include "platform/StringTable.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Torvane::Platform {

// The localisation system: collections of screen texts ("UI"), one table per locale, and the
// player's locale. A locale's table holds its own texts over the English ones, so a key that the
// translation lacks shows in English. The program installs one: the tables shipped in the assets,
// or an in-memory one in tests.
class StringTables : public Engine::ScopedInstance<StringTables> {
public:
    static constexpr const char* kKindName = "StringTables";
    static constexpr std::string_view kFallbackLocale = "en";

    virtual ~StringTables() = default;

    // The locales that have texts, sorted.
    virtual std::vector<std::string> Locales() const = 0;
    // "en" until another is selected.
    const std::string& Locale() const { return _locale; }

    // The locale for a culture or locale name: the exact one ("pt-BR"), else its language ("de"
    // for de-AT), else nothing when no table speaks it.
    std::optional<std::string> MatchLocale(std::string_view culture) const;
    // Switches to the locale matching `culture` and tells the subscribers, when that changes the
    // locale. False, and nothing changes, when no table speaks it.
    bool SelectLocale(std::string_view culture);

    // The table of `collection` in the current locale; empty of texts when the collection has none.
    std::shared_ptr<const StringTable> GetTable(std::string_view collection);

    // Calls `handler` now, the tables being available, and again after every change of locale.
    [[nodiscard]] Engine::Subscription SubscribeTableChanged(std::function<void()> handler);
    // Raised with the new locale after it changed.
    Engine::Event<const std::string&> OnLocaleChanged;

protected:
    StringTables() = default;

    // The texts of `collection` written for `locale`; nothing when there are none.
    virtual std::optional<StringTable::Entries> ReadEntries(std::string_view collection,
                                                            std::string_view locale) const = 0;

private:
    std::string _locale{kFallbackLocale};
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const StringTable>> _tables;
};

}  // namespace Torvane::Platform
