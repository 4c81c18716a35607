/*
 * Loads fixture views and templates and checks the trees built from them. RecordingItem is
 * registered with setters that append to its calls, so a test can read off which attributes were
 * applied, in which order and with what value. Faults in a view are looked for in the log, while
 * the rest of its tree must still be there. The last test checks that a template is read once but
 * gives separate trees.
 */
#include "engine/ui/CustomElementRegistry.h"
#include "engine/ui/Label.h"
#include "tests/engine/ui/UiTest.h"

namespace Torvane::Engine::UI {
namespace {

// A custom element that records the order its setters run in.
class RecordingItem : public Element {
public:
    RecordingItem() : Element("RecordingItem") {}
    std::vector<std::string> calls;
};

class ViewTest : public Testing::UiTest {
protected:
    static void SetUpTestSuite() {
        using A = ElementAttribute;
        // Runs once for the suite, as the registry is shared by its tests. The order of this list,
        // title, amount, show, is the order the tests expect the setters to run in.
        CustomElementRegistry::Instance().Register<RecordingItem>(
            "RecordingItem",
            {A::Text<RecordingItem>("title", "Title",
                                    [](RecordingItem& e, const std::string& v) { e.calls.push_back("title=" + v); }),
             A::Number<RecordingItem>(
                 "amount", 0, [](RecordingItem& e, double v) { e.calls.push_back("amount=" + std::to_string(v)); }),
             A::Flag<RecordingItem>("show", false, [](RecordingItem& e, bool v) {
                 e.calls.push_back(std::string("show=") + (v ? "true" : "false"));
             })});
    }
};

TEST_F(ViewTest, CustomElementAttributesApplyInRegisteredOrderWithDefaults) {
    auto root = Show("Custom");
    // std::to_string writes a double with six decimals, so the default 0 is recorded as 0.000000
    // and a given 2.5 as 2.500000.
    EXPECT_EQ(root->Q<RecordingItem>("Defaults")->calls,
              (std::vector<std::string>{"title=Title", "amount=0.000000", "show=false"}));
    // The file gives show before title; the registration decides.
    EXPECT_EQ(root->Q<RecordingItem>("Given")->calls,
              (std::vector<std::string>{"title=Shop", "amount=2.500000", "show=true"}));
}

TEST_F(ViewTest, FaultsInAViewAreReportedWithFileAndLineAndTheRestIsBuilt) {
    auto root = Show("Custom");
    EXPECT_TRUE(LogContains("Custom.xml:4: expected a number for amount but found 'lots' on RecordingItem"));
    EXPECT_TRUE(
        LogContains("Custom.xml:4: unknown attribute 'colour' on RecordingItem (expected name, class, style, "
                    "title, amount, show)"));
    EXPECT_TRUE(LogContains("Custom.xml:5: unknown element type 'Gadget'"));
    // The faulty attribute falls back to its default; the unknown type's contents survive.
    EXPECT_EQ(root->Q<RecordingItem>("Faulty")->calls,
              (std::vector<std::string>{"title=Title", "amount=0.000000", "show=false"}));
    // An element still stands in the place of the unknown type and keeps its name, so Inside is
    // looked up below it.
    EXPECT_EQ(root->Q("Unknown")->Q<Label>("Inside")->Text(), "kept");

    EXPECT_EQ(library.LoadView("Malformed"), nullptr);
    EXPECT_TRUE(LogContains("Malformed.xml:4: Start-end tags mismatch (expected well-formed XML)"));
    EXPECT_EQ(library.LoadView("../views/Lower"), nullptr);  // keys name files, not paths
    EXPECT_EQ(library.LoadTemplate("Absent"), nullptr);
    EXPECT_TRUE(LogContains("expected the file of templates key 'Absent'"));
}

TEST_F(ViewTest, EachInstanceOfATemplateIsAFreshTree) {
    auto item = library.LoadTemplate("ListItem");
    ASSERT_NE(item, nullptr);
    // Compares pointers: the second load must give the same template object, not an equal copy.
    EXPECT_EQ(library.LoadTemplate("ListItem"), item);  // read once

    auto first = item->Instantiate();
    auto second = item->Instantiate();
    // Both trees exist before the first is changed, so an element or class list shared between
    // them would show up in the second.
    first->Q<Label>("Title")->SetText("changed");
    first->Q("Item")->AddToClassList("item-selected");

    EXPECT_EQ(second->Q<Label>("Title")->Text(), "Laser blaster");
    EXPECT_FALSE(second->Q("Item")->ClassListContains("item-selected"));
    EXPECT_EQ(first->TemplateKey(), "ListItem");
    EXPECT_EQ(first->StyleSheets().size(), 1u);
}

}  // namespace
}  // namespace Torvane::Engine::UI
