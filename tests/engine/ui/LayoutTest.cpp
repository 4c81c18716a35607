#include "engine/ui/FontMetrics.h"
#include "engine/ui/Label.h"
#include "tests/engine/ui/UiTest.h"

namespace Torvane::Engine::UI {
namespace {

class LayoutTest : public Testing::UiTest {};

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
    ExpectRect(*root->Q("GrowOne"), {100, 0, 225, 100});
    ExpectRect(*root->Q("GrowThree"), {325, 0, 675, 100});
}

TEST_F(LayoutTest, PercentOfTheContentBoxAndAbsoluteChildrenOutsideTheFlow) {
    auto root = Show("Layout");
    // 600 × 300 with 50 padding: the content box is 500 × 200 at (50, 50).
    ExpectRect(*root->Q("Half"), {50, 50, 250, 100});
    // The absolute badge comes first in the file yet leaves the flow alone.
    ExpectRect(*root->Q("Badge"), {10, 20, 40, 30});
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
    ExpectRect(*root->Q("CellB"), {330, 10, 300, 260});
    ExpectRect(*root->Q("CellC"), {650, 10, 300, 200});
    ExpectRect(*root->Q("CellD"), {10, 290, 300, 200});
    EXPECT_FLOAT_EQ(root->Q("Grid")->LayoutRect().height, 500) << "the grid is as high as its two lines";
}

TEST_F(LayoutTest, ALabelNarrowerThanItsTextWrapsAtSpacesWithTheFontsMetrics) {
    auto root = Show("Layout");
    auto label = root->Q<Label>("Wrapped");
    auto& fonts = FontMetrics::Default();
    const auto layout = fonts.Layout(label->Text(), 40, 200);

    ASSERT_GT(layout.lines.size(), 2u);
    for (const auto& line : layout.lines) {
        EXPECT_LE(line.width, 200);
    }
    EXPECT_FLOAT_EQ(label->LayoutRect().width, 200);
    EXPECT_FLOAT_EQ(label->LayoutRect().height, layout.height);
    EXPECT_FLOAT_EQ(layout.height, fonts.LineHeight(40) * static_cast<float>(layout.lines.size()));

    // Unbounded, the text is one line as wide as its advances.
    const auto single = fonts.Layout("several words", 40, std::numeric_limits<float>::infinity());
    EXPECT_EQ(single.lines.size(), 1u);
    EXPECT_FLOAT_EQ(single.width, fonts.MeasureWidth("several words", 40));
    EXPECT_EQ(fonts.Layout("", 40, 100).lines.size(), 1u);  // an empty label still holds a line
}

TEST_F(LayoutTest, AWordWiderThanTheLineBreaksBetweenLetters) {
    auto& fonts = FontMetrics::Default();
    const auto layout = fonts.Layout("incomprehensibilities", 40, 100);
    ASSERT_GT(layout.lines.size(), 1u);
    std::size_t covered = 0;
    for (const auto& line : layout.lines) {
        EXPECT_EQ(line.begin, covered);
        EXPECT_LE(line.width, 100);
        covered = line.end;
    }
    EXPECT_EQ(covered, std::string_view("incomprehensibilities").size());
}

TEST_F(LayoutTest, OnlyWhatChangedIsLaidOutAgainAndGeometryEventsSayWhatMoved) {
    auto root = Show("Layout");
    auto growOne = root->Q("GrowOne");
    auto percentParent = root->Q("PercentParent");
    std::vector<Rect> oneChanges;
    int parentChanges = 0;
    growOne->RegisterCallback<GeometryChangedEvent>(
        [&](GeometryChangedEvent& event) { oneChanges.push_back(event.newRect); });
    percentParent->RegisterCallback<GeometryChangedEvent>([&](GeometryChangedEvent&) { ++parentChanges; });

    root->Q("Hidden")->RemoveFromClassList("gone");  // now 800 is left to share
    loop().RunFrame();

    ASSERT_EQ(oneChanges.size(), 1u);
    EXPECT_FLOAT_EQ(oneChanges[0].x, 100);
    EXPECT_FLOAT_EQ(oneChanges[0].width, 200);
    EXPECT_EQ(parentChanges, 0);
    ExpectRect(*root->Q("GrowThree"), {400, 0, 600, 100});
}

}  // namespace
}  // namespace Torvane::Engine::UI
