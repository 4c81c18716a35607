/*
 * Checks where the layout puts elements and how text is broken into lines. The document tests load
 * "Layout" through the shared fixture and compare rectangles, while the flex table builds a small
 * box from a style sheet for each case. Text tests ask the font for its lines directly, then hold
 * labels to the same numbers. After a change, running a frame or refreshing the panel must come
 * before the new rectangles are read.
 */
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Label.h"
#include "engine/ui/StyleParser.h"
#include "tests/engine/ui/UiTest.h"

#include <cmath>
#include <string>
#include <vector>

namespace Torvane::Engine::UI {
namespace {

class LayoutTest : public Testing::UiTest {};

// LayoutRect is relative to the parent, so expected positions start from the parent's corner. The
// element's name is added to each failure, since one test checks several elements.
void ExpectRect(const Element& element, Rect expected) {
    const Rect actual = element.LayoutRect();
    EXPECT_FLOAT_EQ(actual.x, expected.x) << element.Name();
    EXPECT_FLOAT_EQ(actual.y, expected.y) << element.Name();
    EXPECT_FLOAT_EQ(actual.width, expected.width) << element.Name();
    EXPECT_FLOAT_EQ(actual.height, expected.height) << element.Name();
}

TEST_F(LayoutTest, GrowSharesWhatFixedSizesLeaveByWeightAndHiddenElementsTakeNoSpace) {
    auto root = Show("Layout");
    // 1000 wide: 100 fixed, the hidden box takes nothing, 900 split 1 : 3.
    ExpectRect(*root->Q("Fixed"), {0, 0, 100, 100});
    // The weights add up to 4, so one share is 900 / 4 = 225. GrowThree gets 675 and starts at 100
    // + 225 = 325.
    ExpectRect(*root->Q("GrowOne"), {100, 0, 225, 100});
    ExpectRect(*root->Q("GrowThree"), {325, 0, 675, 100});
}

TEST_F(LayoutTest, PercentOfTheContentBoxAndAbsoluteChildrenOutsideTheFlow) {
    auto root = Show("Layout");
    // 600 × 300 with 50 padding: the content box is 500 × 200 at (50, 50).
    ExpectRect(*root->Q("Half"), {50, 50, 250, 100});
    // The absolute badge comes first in the file yet leaves the flow alone.
    ExpectRect(*root->Q("Badge"), {10, 20, 40, 30});
    // World bounds are on one common scale, so their difference must give back the badge's own
    // offset in its parent, padding not counted.
    const Rect parent = root->Q("PercentParent")->WorldBound();
    const Rect badge = root->Q("Badge")->WorldBound();
    EXPECT_FLOAT_EQ(badge.x - parent.x, 10);
    EXPECT_FLOAT_EQ(badge.y - parent.y, 20);
}

TEST_F(LayoutTest, AWrappingRowStartsANewLineBelowTheTallestItemOfTheLastOne) {
    auto root = Show("Layout");
    // Three cells of 320 with their margins fit in 1000; the fourth starts the second line, below
    // the tall cell's 280.
    ExpectRect(*root->Q("CellA"), {10, 10, 300, 200});
    // CellA takes 10 + 300 + 10 = 320, and CellB's own margin of 10 puts it at 330.
    ExpectRect(*root->Q("CellB"), {330, 10, 300, 260});
    ExpectRect(*root->Q("CellC"), {650, 10, 300, 200});
    // The first line is as high as CellB with its margins, 260 + 20 = 280. CellD's top margin then
    // places it at 290.
    ExpectRect(*root->Q("CellD"), {10, 290, 300, 200});
    // The second line adds 200 + 20 = 220 to the first line's 280.
    EXPECT_FLOAT_EQ(root->Q("Grid")->LayoutRect().height, 500) << "the grid is as high as its two lines";
}

TEST_F(LayoutTest, ALabelNarrowerThanItsTextWrapsAtSpacesWithTheFontsMetrics) {
    auto root = Show("Layout");
    auto label = root->Q<Label>("Wrapped");
    auto& fonts = FontMetrics::Default();
    // Asks the font for the same text at the label's size and width, so the label's box can be
    // compared with the lines it should hold.
    const auto layout = fonts.Layout(label->Text(), 40, 200);

    // Makes sure the text really wraps; with a single line the checks below would prove little.
    ASSERT_GT(layout.lines.size(), 2u);
    for (const auto& line : layout.lines) {
        EXPECT_LE(line.width, 200);
    }
    EXPECT_FLOAT_EQ(label->LayoutRect().width, 200);
    EXPECT_FLOAT_EQ(label->LayoutRect().height, layout.height);
    EXPECT_FLOAT_EQ(layout.height, fonts.LineHeight(40) * static_cast<float>(layout.lines.size()));

    // Unbounded, the text is one line as wide as its advances.
    const auto single = fonts.Layout("several words", 40, std::numeric_limits<float>::infinity());
    // An infinite width switches wrapping off, so even the space between the words does not break
    // the line.
    EXPECT_EQ(single.lines.size(), 1u);
    EXPECT_FLOAT_EQ(single.width, fonts.MeasureWidth("several words", 40));
    EXPECT_EQ(fonts.Layout("", 40, 100).lines.size(), 1u);  // an empty label still holds a line
}

// Layouts are kept: asked for again in another order, each size and width still gets its own.
TEST_F(LayoutTest, AKeptLayoutIsTheOneOfItsSizeAndWidth) {
    auto& fonts = FontMetrics::Default();
    const std::string text = "some words to wrap";
    const auto wide = fonts.Layout(text, 40, 1000);
    const auto narrow = fonts.Layout(text, 40, 120);
    const auto bigger = fonts.Layout(text, 80, 1000);
    ASSERT_EQ(wide.lines.size(), 1u);
    ASSERT_GT(narrow.lines.size(), 1u);
    // Doubling the font size doubles the width, which also tells this layout apart from the one
    // kept for size 40.
    EXPECT_FLOAT_EQ(bigger.width, 2 * wide.width);

    // Both rounds ask in a different order from the first calls, so an answer that ignored size or
    // width in its lookup would show up as a wrong line count or width.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(fonts.Layout(text, 40, 120).lines.size(), narrow.lines.size());
        EXPECT_FLOAT_EQ(fonts.Layout(text, 80, 1000).width, bigger.width);
        EXPECT_FLOAT_EQ(fonts.Layout(text, 40, 1000).width, wide.width);
    }
}

TEST_F(LayoutTest, AWordWiderThanTheLineBreaksBetweenLetters) {
    auto& fonts = FontMetrics::Default();
    const auto layout = fonts.Layout("incomprehensibilities", 40, 100);
    ASSERT_GT(layout.lines.size(), 1u);
    // Holds the end of the last line. Each line must begin exactly there, so no letter is lost or
    // repeated at a break.
    std::size_t covered = 0;
    for (const auto& line : layout.lines) {
        EXPECT_EQ(line.begin, covered);
        EXPECT_LE(line.width, 100);
        covered = line.end;
    }
    // The last line must reach the end of the word; without this check a cut-off tail would go
    // unnoticed.
    EXPECT_EQ(covered, std::string_view("incomprehensibilities").size());
}

TEST_F(LayoutTest, OnlyWhatChangedIsLaidOutAgainAndGeometryEventsSayWhatMoved) {
    auto root = Show("Layout");
    auto growOne = root->Q("GrowOne");
    auto percentParent = root->Q("PercentParent");
    // The callbacks are registered after Show has laid the document out, so only the change made
    // below is recorded.
    std::vector<Rect> oneChanges;
    int parentChanges = 0;
    growOne->RegisterCallback<GeometryChangedEvent>(
        [&](GeometryChangedEvent& event) { oneChanges.push_back(event.newRect); });
    percentParent->RegisterCallback<GeometryChangedEvent>([&](GeometryChangedEvent&) { ++parentChanges; });

    // The box that appears is 100 wide, leaving 1000 - 200 = 800 for the weights 1 and 3, that is
    // 200 and 600.
    root->Q("Hidden")->RemoveFromClassList("gone");  // now 800 is left to share
    loop().RunFrame();

    ASSERT_EQ(oneChanges.size(), 1u);
    EXPECT_FLOAT_EQ(oneChanges[0].x, 100);
    EXPECT_FLOAT_EQ(oneChanges[0].width, 200);
    // The other parent keeps its rectangle, so it must get no event.
    EXPECT_EQ(parentChanges, 0);
    // The box now shown sits between the two growing ones: 100 + 200 + 100 = 400.
    ExpectRect(*root->Q("GrowThree"), {400, 0, 600, 100});
}

TEST_F(LayoutTest, ALabelWhoseTextChangesResizesTheBoxThatShrinksToFitIt) {
    auto label = std::make_shared<Label>();
    label->SetText("BUY");
    auto box = std::make_shared<Element>();
    // An absolute box with no width of its own takes its width from its content, so the label's
    // text decides it.
    box->Style().SetPosition(Position::Absolute);
    box->Style().SetFlexDirection(FlexDirection::Row);
    box->Add(label);
    panel.Root().Add(box);
    panel.Refresh();
    auto& fonts = FontMetrics::Default();
    // The expected width is rounded up to a whole pixel, as the layout does for text. The font
    // size is read from the label at each call, so a refresh must come first.
    const auto widthOf = [&](std::string_view text) {
        return std::ceil(
            fonts.Layout(text, label->ResolvedStyle().fontSize, std::numeric_limits<float>::infinity()).width);
    };
    EXPECT_FLOAT_EQ(box->LayoutRect().width, widthOf("BUY"));

    label->SetText("BUY FOR 1200");
    // No explicit refresh is made: the frame itself has to notice the new text and resize both the
    // label and its parent.
    loop().RunFrame();
    EXPECT_FLOAT_EQ(box->LayoutRect().width, widthOf("BUY FOR 1200"));
    EXPECT_FLOAT_EQ(label->LayoutRect().width, widthOf("BUY FOR 1200"));
}

// The children A, B and C (as many as there are rects) of a box 300 × 100 in a row, each 50 × 40,
// under the case's own rules; the rects are where the case puts them in the box.
struct FlexCase {
    // Also becomes the test's name, so it must be unique and hold only characters GoogleTest
    // accepts.
    std::string_view name;
    // Appended to the base sheet. Being later, its rules win over base rules of equal specificity,
    // as when #B gets another height.
    std::string_view sheet;
    // Given in child order, relative to the box; its length decides how many children are made.
    std::vector<Rect> expected;
};

// The box is absolute and of fixed size, so the panel around it has no effect on the numbers.
// Children may shrink by default, which the case with flex-shrink 0 on A relies on for B.
constexpr std::string_view kFlexBase = R"(
#Box { position: absolute; left: 0; top: 0; width: 300px; height: 100px; flex-direction: row; }
#A, #B, #C { width: 50px; height: 40px; }
)";

// The free space explains most rows. Space-between with three children: (300 - 150) / 2 = 75, so
// the second starts at 50 + 75 = 125. Space-around with two: 200 free, 100 for each child, half on
// either side, so 50 and 200. Shrinking: 400 in 300 overflows by 100, split 200 × 1 to 200 × 3, so
// A loses 25 and B 75. Stretching: 100 - 10 - 20 = 70. Relative offsets: B's right of 20 moves it
// from 50 to 30, while A's shift leaves B's starting point alone.
const FlexCase kFlexCases[] = {
    {"JustifyCenter", "#Box { justify-content: center; }", {{100, 0, 50, 40}, {150, 0, 50, 40}}},
    {"JustifyFlexEnd", "#Box { justify-content: flex-end; }", {{200, 0, 50, 40}, {250, 0, 50, 40}}},
    {"JustifySpaceBetween",
     "#Box { justify-content: space-between; }",
     {{0, 0, 50, 40}, {125, 0, 50, 40}, {250, 0, 50, 40}}},
    {"JustifySpaceBetweenOneItemStaysAtTheStart", "#Box { justify-content: space-between; }", {{0, 0, 50, 40}}},
    {"JustifySpaceAround", "#Box { justify-content: space-around; }", {{50, 0, 50, 40}, {200, 0, 50, 40}}},
    {"JustifyCenterCountsMargins",
     "#Box { justify-content: center; } #A { margin-right: 20px; }",
     {{90, 0, 50, 40}, {160, 0, 50, 40}}},
    {"AlignItemsCenter", "#Box { align-items: center; } #B { height: 60px; }", {{0, 30, 50, 40}, {50, 20, 50, 60}}},
    {"AlignItemsFlexEnd",
     "#Box { align-items: flex-end; } #B { margin-bottom: 10px; }",
     {{0, 60, 50, 40}, {50, 50, 50, 40}}},
    {"AlignSelfOverridesAlignItems",
     "#Box { align-items: flex-end; } #B { align-self: center; }",
     {{0, 60, 50, 40}, {50, 30, 50, 40}}},
    {"AlignItemsCenterInAColumn",
     "#Box { flex-direction: column; align-items: center; }",
     {{125, 0, 50, 40}, {125, 40, 50, 40}}},
    {"StretchFillsTheCrossAxisLessMargins",
     "#B { height: auto; margin-top: 10px; margin-bottom: 20px; }",
     {{0, 0, 50, 40}, {50, 10, 50, 70}}},
    {"ShrinkTakesTheOverflowByShrinkTimesSize",
     "#A { width: 200px; flex-shrink: 1; } #B { width: 200px; flex-shrink: 3; }",
     {{0, 0, 175, 40}, {175, 0, 125, 40}}},
    {"ShrinkZeroKeepsItsSize",
     "#A { width: 200px; flex-shrink: 0; } #B { width: 200px; }",
     {{0, 0, 200, 40}, {200, 0, 100, 40}}},
    {"RowReverse", "#Box { flex-direction: row-reverse; } #B { width: 60px; }", {{250, 0, 50, 40}, {190, 0, 60, 40}}},
    {"RowReverseJustifyFlexEndPacksAtTheLeft",
     "#Box { flex-direction: row-reverse; justify-content: flex-end; }",
     {{50, 0, 50, 40}, {0, 0, 50, 40}}},
    {"ColumnReverse",
     "#Box { flex-direction: column-reverse; height: 300px; } #B { height: 60px; }",
     {{0, 260, 50, 40}, {0, 200, 50, 60}}},
    {"RelativeOffsetsMoveTheBoxNotItsNeighbours",
     "#A { left: 10px; top: 5px; } #B { right: 20px; bottom: 10px; }",
     {{10, 5, 50, 40}, {30, -10, 50, 40}}},
    {"RelativeOffsetLeftWinsOverRightAndPercentIsOfTheContentBox",
     "#A { left: 10%; right: 100px; top: 50%; }",
     {{30, 50, 50, 40}}},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const FlexCase& flexCase, std::ostream* out) { *out << flexCase.name; }

class FlexCaseTest : public Testing::UiTest, public ::testing::WithParamInterface<FlexCase> {};

TEST_P(FlexCaseTest, PlacesTheChildrenWhereTheRulesSay) {
    const FlexCase& flexCase = GetParam();
    auto box = std::make_shared<Element>();
    box->SetName("Box");
    // The sheet hangs on the box and reaches both the box itself and its children, so nothing else
    // in the panel is styled by it.
    box->AddStyleSheet(StyleParser::ParseSheet(std::string(kFlexBase) + std::string(flexCase.sheet), "case.css"));
    const char* names[] = {"A", "B", "C"};
    // Stops before the loop could read past the three names.
    ASSERT_LE(flexCase.expected.size(), std::size(names));
    for (std::size_t i = 0; i < flexCase.expected.size(); ++i) {
        auto child = std::make_shared<Element>();
        child->SetName(names[i]);
        box->Add(child);
    }
    panel.Root().Add(box);
    panel.Refresh();
    for (std::size_t i = 0; i < flexCase.expected.size(); ++i) {
        ExpectRect(*box->ChildAt(static_cast<int>(i)), flexCase.expected[i]);
    }
}

// Names each instance after its case instead of its index, so one case can be picked with a test
// filter.
INSTANTIATE_TEST_SUITE_P(Flex, FlexCaseTest, ::testing::ValuesIn(kFlexCases),
                         [](const ::testing::TestParamInfo<FlexCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Torvane::Engine::UI
