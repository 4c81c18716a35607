/*
 * Checks that texts marked with "#" in a view are replaced from string tables held in memory, and
 * what happens when the locale changes. A document with the localization component translates
 * itself when added and again from a fresh copy on each change, while LocaleReload loads the whole
 * scene again if it has such documents. Most tests add a page to the home scene, switch the locale
 * through the fake tables and read the texts by element name.
 */
#include "src/localization/UIDocumentLocalization.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "platform/FakeStringTables.h"
#include "src/localization/LocaleReload.h"
#include "src/localization/LocalizedViews.h"
#include "tests/client/ui/ClientUiTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Torvane::Localization {
namespace {

using Engine::UI::Element;
using Engine::UI::TextElement;

class UIDocumentLocalizationTest : public Testing::ClientUiTest {
protected:
    UIDocumentLocalizationTest() {
        // Drops the previous tables before the fake is built, so the two do not exist side by
        // side.
        strings.reset();
        auto fake = std::make_unique<Platform::FakeStringTables>();
        // The plain pointer is taken before ownership moves to strings, and stays valid as long as
        // strings keeps the fake.
        tables = fake.get();
        strings = std::move(fake);
        tables->SetEntries("Test", "en",
                           {{"Title", "Welcome"}, {"Play", "PLAY"}, {"Deep", "Far down"}, {"Shop", "Shop"}});
        // German has no "Shop", which lets a test see the fallback to English.
        tables->SetEntries("Test", "de", {{"Title", "Willkommen"}, {"Play", "SPIELEN"}, {"Deep", "Tief unten"}});
        tables->SetEntries("UI", "en", {{"Empty.nothing_here_yet", "Nothing here yet"}});
        tables->SetEntries("UI", "de", {{"Empty.nothing_here_yet", "Hier ist noch nichts"}});
        OpenHomePage();
    }

    // The page of the fixture view, translated from its first frame.
    std::shared_ptr<Engine::UI::UIDocument> AddLocalizedPage() {
        page = scenes.CurrentScene().CreateObject("Localized");
        return AddDocument(*page, "LocalizedPage");
    }

    // The named element must exist and be a text element, as the result is used without a check.
    static std::string TextOf(const Element& root, std::string_view name) { return root.Q<TextElement>(name)->Text(); }

    Platform::FakeStringTables* tables = nullptr;
    std::shared_ptr<Engine::GameObject> page;
};

TEST_F(UIDocumentLocalizationTest, KeyedTextsAreTranslatedBeforeAnythingLooksThemUp) {
    // No frame runs between adding the page and reading it, so the translation must already be
    // complete here.
    const auto& root = AddLocalizedPage()->Root();

    EXPECT_EQ(TextOf(root, "Title"), "Welcome");
    EXPECT_EQ(TextOf(root, "DoubleHash"), "Welcome");  // every leading "#" goes
    // "Title" is also a key of the table, yet it stays as written because the text carries no "#".
    EXPECT_EQ(TextOf(root, "Plain"), "Title");
    EXPECT_EQ(TextOf(root, "Play"), "PLAY");
    EXPECT_EQ(TextOf(root, "Deep"), "Far down");
}

TEST_F(UIDocumentLocalizationTest, ALocaleChangeTranslatesAFreshCopyOfTheView) {
    const auto document = AddLocalizedPage();
    std::vector<Element*> completed;
    // Subscribed after the page's first translation, so the list records later ones alone.
    const auto subscription = page->GetComponent<UIDocumentLocalization>()->onCompleted.Subscribe(
        [&](Element& root) { completed.push_back(&root); });
    auto& root = document->Root();
    const auto oldTitle = root.Q<TextElement>("Title");
    // This text and the label added below are changes made by code, which the fresh copy of the
    // view discards.
    oldTitle->SetText("set by code");
    root.Add(std::make_shared<Engine::UI::Label>("added by code"));

    // The region is no obstacle: "de-DE" finds the entries stored under "de".
    ASSERT_TRUE(tables->SelectLocale("de-DE"));

    EXPECT_EQ(TextOf(root, "Title"), "Willkommen");
    EXPECT_EQ(TextOf(root, "Deep"), "Tief unten");
    EXPECT_EQ(TextOf(root, "Shop"), "Shop");  // no German text: the English one
    // The title is a new element and the old one has been detached, so a pointer kept from before
    // the change no longer leads to what is displayed.
    EXPECT_NE(root.Q<TextElement>("Title"), oldTitle);
    EXPECT_EQ(oldTitle->Parent(), nullptr);
    // The label added by code is gone from the count. The root itself remains the same object,
    // which is why the reference taken earlier can still be used.
    EXPECT_EQ(root.ChildCount(), 6);
    EXPECT_EQ(completed, std::vector<Element*>{&root});

    // A destroyed document follows the locale no more.
    Engine::GameObject::Destroy(*page);
    // Lets the destruction take effect before the next locale change.
    loop().RunFrame();
    ASSERT_TRUE(tables->SelectLocale("en"));
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(UIDocumentLocalizationTest, AKeyNoTableHoldsKeepsItsTextAndIsLoggedWithTheLocale) {
    const auto& root = AddLocalizedPage()->Root();
    EXPECT_EQ(TextOf(root, "Missing"), "#Missing");
    EXPECT_TRUE(LogContains("No en translation for key: 'Missing'"));

    // The key is missing in German and in the English fallback, so the text keeps its "#" again.
    ASSERT_TRUE(tables->SelectLocale("de"));
    EXPECT_EQ(TextOf(root, "Missing"), "#Missing");
    EXPECT_TRUE(LogContains("No de translation for key: 'Missing'"));
}

TEST_F(UIDocumentLocalizationTest, EachLevelIsTranslatedBeforeTheLevelsBelowIt) {
    // With both tables empty each lookup fails and is logged, so the log reveals the order of
    // translation. English must be emptied too, or its texts would fill in for the missing Spanish
    // ones.
    tables->SetEntries("Test", "es", {});
    tables->SetEntries("Test", "en", {});
    ASSERT_TRUE(tables->SelectLocale("es"));
    AddLocalizedPage();

    std::vector<std::string> keys;
    for (const auto& line : LogLines()) {
        if (const auto at = line.find("No es translation for key: '"); at != std::string::npos) {
            // The searched prefix has 28 characters, and one more is taken off for the closing
            // quote. A line with "Title" at position 0 has 34 characters, and 34 - 29 leaves the 5
            // of the key.
            keys.push_back(line.substr(at + 28, line.size() - at - 29));
        }
    }
    // "Title" comes twice because the DoubleHash element uses the same key. "Deep" is last, being
    // on the lowest level.
    EXPECT_EQ(keys, (std::vector<std::string>{"Title", "Title", "Missing", "Shop", "Play", "Deep"}));
}

TEST_F(UIDocumentLocalizationTest, TemplatesClonedByCodeAreTranslatedInTheCurrentLocale) {
    ASSERT_TRUE(tables->SelectLocale("de"));
    const auto view = library.LoadTemplate("Empty");
    ASSERT_TRUE(view);

    // The copy is made straight from the template, without a document or its localization
    // component, and must still come out in German.
    const auto placeholder = Instantiate(*view);

    EXPECT_THAT(
        placeholder->Query<TextElement>(),
        ::testing::Contains(::testing::Pointee(::testing::Property(&TextElement::Text, "Hier ist noch nichts"))));
}

TEST_F(UIDocumentLocalizationTest, ALocaleChangeReloadsTheSceneWhichClosesTheOverlays) {
    const LocaleReload reload(*tables, scenes);
    AddLocalizedPage();
    int loaded = 0;
    // Counting starts after the home scene was opened, so 1 means a single reload.
    const auto subscription = scenes.OnSceneLoaded.Subscribe([&](Engine::Scene&) { ++loaded; });

    ASSERT_TRUE(tables->SelectLocale("de"));
    // The reload is carried out in the next frame, not within SelectLocale.
    loop().RunFrame();

    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(scenes.CurrentScene().Name(), "HomeScene");
    // The page belonged to the scene that was replaced and is not rebuilt with the new one.
    EXPECT_EQ(scenes.CurrentScene().Find("Localized"), nullptr);
}

TEST_F(UIDocumentLocalizationTest, ALocaleChangeLeavesASceneWithoutTranslatedDocumentsAsItIs) {
    const LocaleReload reload(*tables, scenes);
    // A game in play: no document of the scene is translated, and loading it again would start it over.
    const auto game = scenes.CurrentScene().CreateObject("Game");
    // Uses the same view as AddLocalizedPage but adds a bare UIDocument, so the absent
    // localization component is what makes the difference.
    game->AddComponent<Engine::UI::UIDocument>("LocalizedPage");
    int loaded = 0;
    const auto subscription = scenes.OnSceneLoaded.Subscribe([&](Engine::Scene&) { ++loaded; });

    ASSERT_TRUE(tables->SelectLocale("de"));
    // Gives a reload the frame it would need, so that the count of 0 means something.
    loop().RunFrame();

    EXPECT_EQ(loaded, 0);
    // Compares the object itself and not just its name, since a reloaded scene could hold another
    // "Game".
    EXPECT_EQ(scenes.CurrentScene().Find("Game"), game);
}

}  // namespace
}  // namespace Torvane::Localization
