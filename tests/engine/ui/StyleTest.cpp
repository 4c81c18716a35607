/*
 * Checks the way from style sheet text to the values an element ends up with. The cascade tests
 * load the "Cascade" document and read computed styles after classes, inline values or parents
 * change; a refresh or a frame must run between the change and the reading. The parser tests feed
 * in good and broken text and look at the declarations or at the log. A broken part costs only
 * itself, and the rest of the sheet still applies.
 */
#include "engine/ui/Label.h"
#include "engine/ui/StyleParser.h"
#include "tests/engine/ui/UiTest.h"

namespace Torvane::Engine::UI {
namespace {

class StyleTest : public Testing::UiTest {};

TEST_F(StyleTest, RulesApplyBySpecificityThenOrderAndTheInlineStyleWins) {
    auto root = Show("Cascade");
    auto title = root->Q<Label>("Title");
    auto plain = root->Q<Label>("Plain");
    auto deep = root->Q<Label>("Deep");

    EXPECT_FLOAT_EQ(title->GetComputedStyle().fontSize, 30);          // #name over .class over type
    EXPECT_EQ(title->GetComputedStyle().color, (Color{0, 1, 0, 1}));  // the later of two equal rules
    // This label has neither the name nor the class that sets a larger size, so the rule for its
    // type remains.
    EXPECT_FLOAT_EQ(plain->GetComputedStyle().fontSize, 10);
    // ".card > Label" reaches children only, ".card Label" every descendant.
    EXPECT_FLOAT_EQ(plain->GetComputedStyle().opacity, 0.5f);
    EXPECT_FLOAT_EQ(deep->GetComputedStyle().opacity, 1);
    // Shows that the descendant rule does reach this label, so the opacity of 1 above comes from
    // the child selector and not from a label left unstyled.
    EXPECT_FLOAT_EQ(deep->GetComputedStyle().rotate, 45);

    title->Style().SetFontSize(99);
    panel.Refresh();
    EXPECT_FLOAT_EQ(title->GetComputedStyle().fontSize, 99);
    // Clearing removes only the inline value. The size falls back to 30 from the rules, not to a
    // default.
    title->Style().Clear(StyleProperty::FontSize);
    panel.Refresh();
    EXPECT_FLOAT_EQ(title->GetComputedStyle().fontSize, 30);
}

TEST_F(StyleTest, AClassToggleChangesTheComputedStyleInTheSameFrame) {
    auto root = Show("Cascade");
    auto plain = root->Q<Label>("Plain");
    // The class rule outranks the type rule, so the size goes from 10 to 20 and the colour changes
    // with it.
    plain->AddToClassList("big");
    loop().RunFrame();
    EXPECT_FLOAT_EQ(plain->GetComputedStyle().fontSize, 20);
    EXPECT_EQ(plain->GetComputedStyle().color, (Color{0, 1, 0, 1}));

    // The class is present, so the toggle removes it and the type's size of 10 returns.
    plain->ToggleInClassList("big");
    loop().RunFrame();
    EXPECT_FLOAT_EQ(plain->GetComputedStyle().fontSize, 10);
}

TEST_F(StyleTest, InheritedPropertiesFollowTheParentUnlessSet) {
    auto root = Show("Cascade");
    auto frame = root->Q("Frame");
    auto child = std::make_shared<Label>("inside");
    frame->Add(child);
    // An inline colour on the parent is still just an inherited value for the child, so any rule
    // that matches the child beats it.
    frame->Style().SetColor({0, 0, 1, 1});
    frame->Style().SetVisibility(Visibility::Hidden);
    panel.Refresh();
    // Label rules set the colour; visibility comes down from the frame.
    EXPECT_EQ(child->GetComputedStyle().color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(child->GetComputedStyle().visibility, Visibility::Hidden);
    // Hidden visibility inherited from the parent is enough to make the child count as not
    // visible.
    EXPECT_FALSE(child->IsVisibleInPanel());
}

TEST_F(StyleTest, AMalformedSheetIsReportedWithFileLineAndExpectationAndTheRestApplies) {
    // Loading a sheet with errors still returns a sheet; the errors go to the log with file and
    // line.
    auto sheet = library.LoadStyleSheet("broken");
    ASSERT_NE(sheet, nullptr);

    EXPECT_TRUE(LogContains("broken.css:2: expected a value for width (px, % or auto) but found 'wide'"));
    EXPECT_TRUE(LogContains("broken.css:3: expected a type, .class or #name in selector '.what:hover'"));
    EXPECT_TRUE(LogContains("broken.css:4: unknown property 'unknown-thing'"));

    auto element = std::make_shared<Element>();
    element->AddStyleSheet(sheet);
    // One child for each rule of the sheet, with the class to match the rule and the name to find
    // the child again.
    for (const char* name : {"ok", "bad", "what", "next"}) {
        auto child = std::make_shared<Element>();
        child->AddToClassList(name);
        child->SetName(name);
        element->Add(child);
    }
    panel.Root().Add(element);
    panel.Refresh();
    EXPECT_EQ(element->Q("ok")->GetComputedStyle().width, Length::Pixels(10));
    EXPECT_EQ(element->Q("bad")->GetComputedStyle().height, Length::Pixels(20));  // its other declaration stays
    // The rule with the unreadable selector is dropped whole, so the width keeps its default of
    // auto.
    EXPECT_TRUE(element->Q("what")->GetComputedStyle().width.IsAuto());
    // The rule after the broken ones still applies, so the parser found its way back to the start
    // of a rule.
    EXPECT_FLOAT_EQ(element->Q("next")->GetComputedStyle().opacity, 0.25f);
}

TEST_F(StyleTest, ValuesOfEachKindParse) {
    struct Case {
        const char* text;
        StyleProperty property;
        StyleValue expected;
    };
    // Some values are converted while parsing: half a turn becomes 180 degrees, hex alpha 80
    // becomes 128 / 255, 150ms becomes 0.15 seconds, and one scale number sets both axes. Pixels
    // and percent stay distinct, since they can be resolved only in layout.
    const Case cases[] = {
        {"width: 50%", StyleProperty::Width, Length::Percent(50)},
        {"left: auto", StyleProperty::Left, Length::Auto()},
        {"background-color: #ff000080", StyleProperty::BackgroundColor, Color{1, 0, 0, 128 / 255.0f}},
        {"color: rgba(0, 255, 0, 0.5)", StyleProperty::Color, Color{0, 1, 0, 0.5f}},
        {"color: #fff", StyleProperty::Color, Color::White()},
        {"rotate: 0.5turn", StyleProperty::Rotate, 180.0f},
        {"scale: 1.5", StyleProperty::Scale, Scale{1.5f, 1.5f}},
        {"translate: 10px -20%", StyleProperty::Translate, Translate{Length::Pixels(10), Length::Percent(-20)}},
        {"background-image: url(\"icon-coin\")", StyleProperty::BackgroundImage, BackgroundImage{nullptr, "icon-coin"}},
        {"justify-content: space-between", StyleProperty::JustifyContent,
         Keyword{static_cast<std::uint8_t>(Justify::SpaceBetween)}},
        {"transition-duration: 150ms, 2s", StyleProperty::TransitionDuration, std::vector<float>{0.15f, 2.0f}},
    };
    for (const auto& c : cases) {
        const auto declarations = StyleParser::ParseDeclarations(c.text, "test");
        // Guards the index below, and shows that each of these texts sets a single property.
        ASSERT_EQ(declarations.size(), 1u) << c.text;
        EXPECT_EQ(declarations[0].property, c.property) << c.text;
        EXPECT_EQ(declarations[0].value, c.expected) << c.text;
    }
    // Box shorthands read top, right, bottom, left.
    const auto margin = StyleParser::ParseDeclarations("margin: 1px 2px 3px", "test");
    // Three values are spread over four sides. The resulting list does not keep the shorthand's
    // order: left comes first and bottom last.
    ASSERT_EQ(margin.size(), 4u);
    EXPECT_EQ(margin[0].value, StyleValue(Length::Pixels(2)));  // left takes right's value
    EXPECT_EQ(margin[3].value, StyleValue(Length::Pixels(3)));
}

}  // namespace
}  // namespace Torvane::Engine::UI
