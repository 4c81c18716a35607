/*
 * Covers how a culture leads to a locale, how texts fall back to English and how tables are read
 * from disk. The first tests use tables filled in memory, the next writes a small folder of good
 * and broken files, and the last compares the key sets of the shipped files. A locale has to be
 * selected before its texts are looked up, and until then English is in force.
 */
#include "engine/core/AtomicFile.h"
#include "engine/core/Device.h"
#include "engine/core/JsonText.h"
#include "platform/AssetStringTables.h"
#include "platform/FakeStringTables.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TemporaryDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace Torvane::Platform {
namespace {

const std::filesystem::path kShippedTables = std::filesystem::path(TORVANE_ASSETS_DIR) / "strings";

class StringTablesTest : public Testing::EngineTest {
protected:
    // The gaps matter: German lacks "Shop", and Portuguese exists only as pt-BR, with no plain
    // "pt" to fall back to.
    StringTablesTest() {
        tables.SetEntries("UI", "en", {{"Play", "PLAY"}, {"Shop", "Shop"}});
        tables.SetEntries("UI", "de", {{"Play", "SPIELEN"}});
        tables.SetEntries("UI", "pt-BR", {{"Play", "JOGAR"}});
    }

    FakeStringTables tables;
};

TEST_F(StringTablesTest, TheCultureChoosesItsLocaleOrItsLanguageOrNone) {
    // "de-AT" has no table of its own, so its language "de" is taken. "pt-PT" finds neither itself
    // nor "pt" and gets nothing, as a sibling region such as pt-BR is no substitute.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"de-DE", "de"},         {"de-AT", "de"},         {"de", "de"},
        {"en-US", "en"},         {"pt-BR", "pt-BR"},      {"pt_BR", "pt-BR"},
        {"pt-PT", std::nullopt}, {"fr-FR", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [culture, locale] : cases) {
        EXPECT_EQ(tables.MatchLocale(culture), locale) << culture;
    }
    // The device's culture of a POSIX locale leads to the same choice.
    EXPECT_EQ(tables.MatchLocale(Engine::Device::CultureFromLocale("de_DE.UTF-8")), "de");
    // The "C" locale names no language, yet the device's culture for it still has to lead to
    // English.
    EXPECT_EQ(tables.MatchLocale(Engine::Device::CultureFromLocale("C")), "en");
}

TEST_F(StringTablesTest, ATranslationLackingAKeyShowsTheEnglishText) {
    ASSERT_TRUE(tables.SelectLocale("de-DE"));
    const auto table = tables.GetTable("UI");

    EXPECT_EQ(table->LocaleCode(), "de");
    EXPECT_EQ(*table->Find("Play"), "SPIELEN");
    EXPECT_EQ(*table->Find("Shop"), "Shop");
    EXPECT_EQ(table->Find("Missing"), nullptr);
    // A collection without any table gives no texts rather than failing.
    EXPECT_TRUE(tables.GetTable("Elsewhere")->AllEntries().empty());
}

TEST_F(StringTablesTest, SubscribersHearOfTheTablesAtOnceAndOfEachChangeOfLocale) {
    std::vector<std::string> heard;
    const auto subscription =
        tables.SubscribeTableChanged([&] { heard.push_back(tables.GetTable("UI")->LocaleCode()); });
    // The first call comes from subscribing itself, before any locale was selected.
    EXPECT_EQ(heard, std::vector<std::string>{"en"});

    EXPECT_TRUE(tables.SelectLocale("de"));
    EXPECT_TRUE(tables.SelectLocale("de-CH"));  // the same locale: nothing changed
    // A refused culture returns false and leaves German selected, whereas "de-CH" above returns
    // true although it changes nothing.
    EXPECT_FALSE(tables.SelectLocale("fr"));
    EXPECT_EQ(tables.Locale(), "de");
    EXPECT_TRUE(tables.SelectLocale("en-GB"));

    EXPECT_EQ(heard, (std::vector<std::string>{"en", "de", "en"}));
}

using AssetStringTablesTest = Testing::EngineTest;

TEST_F(AssetStringTablesTest, TablesAreReadFromTheirFolderAndABrokenOneIsLoggedAndLeftOut) {
    Testing::TemporaryDirectory folder;
    std::filesystem::create_directories(folder / "UI");
    Engine::AtomicFile::Write(folder / "UI" / "en.json", R"({"Play": "PLAY", "Shop": "Shop"})");
    Engine::AtomicFile::Write(folder / "UI" / "es.json", R"({"Play": "JUGAR", "Shop": 7})");
    Engine::AtomicFile::Write(folder / "UI" / "de.json", R"(["SPIELEN"])");
    Engine::AtomicFile::Write(folder / "UI" / "notes.txt", "no table");
    AssetStringTables tables(folder.Path());
    // Locales come from the names of the JSON files, so "de" is listed even though its content is
    // unusable, and notes.txt is passed over.
    EXPECT_EQ(tables.Locales(), (std::vector<std::string>{"de", "en", "es"}));

    ASSERT_TRUE(tables.SelectLocale("es"));
    EXPECT_EQ(*tables.GetTable("UI")->Find("Play"), "JUGAR");
    // Only the entry with the number 7 is dropped. "Play" from the same file still counts, and
    // "Shop" falls through to English.
    EXPECT_EQ(*tables.GetTable("UI")->Find("Shop"), "Shop");
    EXPECT_TRUE(LogContains("gives 'Shop' no text: expected a string"));

    // Selecting a locale whose file is broken succeeds, and its texts then come from English.
    ASSERT_TRUE(tables.SelectLocale("de"));
    EXPECT_EQ(*tables.GetTable("UI")->Find("Play"), "PLAY");
    EXPECT_TRUE(LogContains("de.json: expected an object from key to text"));
}

// The keys of a shipped table file, read apart from the English beneath it.
std::vector<std::string> KeysOf(const std::string& locale) {
    std::vector<std::string> keys;
    const auto text = Engine::AtomicFile::Read(kShippedTables / "UI" / (locale + ".json"));
    // An unreadable file counts as an empty table, so it shows up as a difference in keys rather
    // than as a parse error.
    const auto table = Engine::ParseJson(text.value_or("{}"));
    for (const auto& [key, value] : table.items()) {
        keys.push_back(key);
    }
    // Sorting lets the files list their keys in different orders.
    std::sort(keys.begin(), keys.end());
    return keys;
}

TEST(ShippedStringTablesTest, EveryLanguageTranslatesEveryEnglishText) {
    const auto english = KeysOf("en");
    // Without this, three missing files would give three equal empty lists and the test would
    // pass.
    ASSERT_FALSE(english.empty());
    for (const char* locale : {"de", "es"}) {
        EXPECT_EQ(KeysOf(locale), english) << locale;
    }
}

}  // namespace
}  // namespace Torvane::Platform
