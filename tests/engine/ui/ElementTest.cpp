/*
 * Checks the element tree on its own, without a panel: class lists, parent and child links,
 * searches, and fields that report changes. The tests build small trees through shared pointers
 * and compare child names or pointers. A child's link to its parent and the parent's child list
 * are tested together, since adding, moving and removing must update both. Searches walk the tree
 * below the element they are called on, and ScrollView shows that the logical children can differ
 * from the real ones.
 */
#include "engine/ui/Button.h"
#include "engine/ui/DropdownField.h"
#include "engine/ui/Element.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Torvane::Engine::UI {
namespace {

// The name is the element's identity in these tests: child order is compared by name through
// Names.
std::shared_ptr<Element> Named(const std::string& name) {
    auto element = std::make_shared<Element>();
    element->SetName(name);
    return element;
}

std::vector<std::string> Names(const std::vector<std::shared_ptr<Element>>& elements) {
    std::vector<std::string> names;
    for (const auto& element : elements) {
        names.push_back(element->Name());
    }
    return names;
}

TEST(ElementTest, ClassListKeepsOrderAndHoldsEachClassOnce) {
    Element element;
    element.AddToClassList("b");
    element.AddToClassList("a");
    // The second "b" is dropped and the first keeps its place, so the list is b, a and not a, b.
    element.AddToClassList("b");
    EXPECT_EQ(element.ClassList(), (std::vector<std::string>{"b", "a"}));

    element.ToggleInClassList("c");
    // Toggling takes out "b", which is present, while "c" above was absent and went to the end.
    // Removing a class that is not there does nothing.
    element.ToggleInClassList("b");
    element.RemoveFromClassList("missing");
    EXPECT_EQ(element.ClassList(), (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(element.ClassListContains("c"));
    EXPECT_FALSE(element.ClassListContains("b"));
}

TEST(ElementTest, ChildrenAddInsertMoveAndRemove) {
    auto parent = Named("parent");
    auto a = Named("a");
    auto b = Named("b");
    auto c = Named("c");
    parent->Add(a);
    parent->Add(b);
    parent->Insert(0, c);
    EXPECT_EQ(Names(parent->Children()), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(parent->IndexOf(*b), 2);
    EXPECT_EQ(a->Parent(), parent.get());

    // With c, a, b the index 3 means the end as counted before the move. Taking c out of slot 0
    // shifts that to 2, which gives a, b, c.
    parent->Insert(3, c);  // moving within the parent counts its old slot out
    EXPECT_EQ(Names(parent->Children()), (std::vector<std::string>{"a", "b", "c"}));

    auto other = Named("other");
    other->Add(a);  // an element has one parent
    EXPECT_EQ(Names(parent->Children()), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(a->Parent(), other.get());

    // The test still holds b, so the removed element stays alive and can be asked for its parent.
    parent->RemoveAt(0);
    EXPECT_EQ(b->Parent(), nullptr);
    EXPECT_EQ(parent->IndexOf(*b), -1);
    parent->Clear();
    EXPECT_EQ(parent->ChildCount(), 0);
    EXPECT_EQ(c->Parent(), nullptr);
}

TEST(ElementTest, HierarchyMistakesAreRefusedWithTheirReason) {
    auto parent = Named("parent");
    auto child = Named("child");
    parent->Add(child);
    // The parent would become a descendant of itself, so the tree refuses the cycle.
    EXPECT_THROW(child->Add(parent), std::invalid_argument);
    // With one child, only 0 and 1 are places to insert at, while ChildAt accepts only 0.
    EXPECT_THROW(parent->Insert(5, Named("late")), std::out_of_range);
    EXPECT_THROW(parent->ChildAt(1), std::out_of_range);
    EXPECT_THROW(parent->Remove(*Named("stranger")), std::invalid_argument);
}

TEST(ElementTest, QFindsTheFirstDescendantDepthFirstAndQueryFindsAll) {
    // root
    //   panel (Element) > title (Label, "big")
    //   title (Button)
    auto root = Named("root");
    auto panel = Named("panel");
    auto label = std::make_shared<Label>("deep");
    label->SetName("title");
    label->AddToClassList("big");
    auto button = std::make_shared<Button>("shallow");
    button->SetName("title");
    panel->Add(label);
    root->Add(panel);
    root->Add(button);

    // The label lies deeper but comes first, because the whole panel subtree is searched before
    // its sibling button.
    EXPECT_EQ(root->Q("title"), label);
    // The type narrows the search, so the label of the same name is passed over.
    EXPECT_EQ(root->Q<Button>("title"), button);
    EXPECT_EQ(root->Q("missing"), nullptr);
    EXPECT_EQ(root->Q("root"), nullptr);  // descendants only
    // An empty name sets no condition, leaving the type and the class to decide.
    EXPECT_EQ(root->Q<Label>({}, "big"), label);
    EXPECT_EQ(root->Query({.type = "Button"}).size(), 1u);
    EXPECT_EQ(root->Query({.name = "title"}).size(), 2u);
    // Both Label and Button count as a TextElement, so the typed query matches derived types. The
    // query by type string above finds just the one Button.
    EXPECT_EQ(root->Query<TextElement>().size(), 2u);
}

TEST(ElementTest, ScrollViewKeepsItsChildrenInItsContentContainer) {
    ScrollView scroll;
    auto row = Named("row");
    scroll.Add(row);
    EXPECT_EQ(scroll.ChildCount(), 1);
    EXPECT_EQ(row->Parent(), &scroll.ContentContainer());
    EXPECT_EQ(scroll.Q("row"), row);
    scroll.Clear();
    // HierarchyChildren shows the real children, whereas ChildCount, Add and Clear act on the
    // content container.
    EXPECT_EQ(scroll.HierarchyChildren().size(), 1u);  // the container itself stays
}

TEST(ElementTest, FieldsRaiseValueChangedOnlyWhenTheValueChanges) {
    DropdownField dropdown;
    dropdown.SetChoices({"TRC20", "ERC20"});
    std::vector<std::pair<std::string, std::string>> changes;
    dropdown.RegisterValueChangedCallback(
        [&](ChangeEvent<std::string>& event) { changes.emplace_back(event.previousValue, event.newValue); });

    dropdown.SetValue("TRC20");
    // Index 0 is "TRC20", already the value, so no event is raised. The silent set at the end
    // changes the value but leaves the list at two changes.
    dropdown.SetIndex(0);
    dropdown.SetValue("ERC20");
    dropdown.SetValueWithoutNotify("TRC20");

    EXPECT_EQ(changes, (std::vector<std::pair<std::string, std::string>>{{"", "TRC20"}, {"TRC20", "ERC20"}}));
    // The index follows the value even when it was set without notice: "TRC20" is choice 0 again.
    EXPECT_EQ(dropdown.Index(), 0);
    EXPECT_THROW(dropdown.SetIndex(2), std::out_of_range);

    Toggle toggle("Sound");
    toggle.SetValue(true);
    EXPECT_TRUE(toggle.ClassListContains("toggle-checked"));
    EXPECT_EQ(toggle.Text(), "Sound");
}

}  // namespace
}  // namespace Torvane::Engine::UI
