/*
 * Draws a fixture page and its cover into pictures and checks that boxes, sprites, clipping,
 * transforms, text and transitions come out where style and layout put them. The fixture class
 * loads the page on construction; a test then changes styles or classes if it needs to, takes a
 * picture, and reads it back through ShareOf for flat colours or Ink for text. Expected places
 * come from the elements' own bounds or from numbers that repeat the fixture's style sheet, so the
 * two must change together. A picture is saved only when its check fails, since GoogleTest
 * evaluates a streamed message only then.
 */
#include "engine/core/Log.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/sdl/RenderTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace Torvane::Testing {
namespace {

using namespace Engine;
using Sdl::Pixel;
using Sdl::Pixels::Pack;

class PanelPainterTest : public RenderTest {
protected:
    // GoogleTest constructs a new fixture for each test, so styles that one test changes do not
    // reach the next.
    PanelPainterTest() { LoadFixturePage(); }

    // The smallest rectangle around the pixels of `area` that differ from `background`.
    static Rect Ink(const Picture& picture, const Rect& area, Pixel background) {
        // Start values that the first differing pixel replaces. If none differs, the result has a
        // huge negative width, so checks for a least width fail.
        int left = std::numeric_limits<int>::max();
        int top = left;
        int right = -1;
        int bottom = -1;
        // Unlike ShareOf, this does not skip pixels outside the picture, so `area` must lie wholly
        // within it.
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
                if (!Near(At(picture, x, y), background, 8)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        // Both ends are inclusive, hence the + 1: ink in columns 10 to 12 is 3 wide.
        return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left + 1),
                static_cast<float>(bottom - top + 1)};
    }
};

TEST_F(PanelPainterTest, BoxesShowTheColoursOfTheirStyleSheetAndLaterDocumentsCoverEarlierOnes) {
    const Picture picture = renderer.Screenshot();
    const Pixel background = Sdl::Renderer::kBackgroundColour;
    const Pixel halfBlue = Sdl::Pixels::Over(background, Sdl::Pixels::Premultiplied(0, 0, 1, 1, 0.5f));
    struct Case {
        Rect area;
        Pixel colour;
        // The least share of the area's pixels that must have the colour. It is below 1 where text
        // or a second colour shares the box.
        double share;
    };
    // The inset of 12 keeps the card's area clear of its border. The border case steps back 9 from
    // there, so its strip, 6 wide, covers 3 to 9 pixels inside the card's left edge.
    const Rect card = Inside("Card", 12);
    const std::vector<std::pair<std::string, Case>> cases = {
        {"Header", {Inside("Header"), Pack(0x20, 0x30, 0x60, 255), 0.8}},  // the rest is its title
        {"Card below its caption", {{card.x, card.y + 80, 180, 100}, kCardColour, 1}},
        {"Card's border", {{card.x - 9, card.y + 80, 6, 100}, Pack(255, 255, 255, 255), 1}},
        {"Cover over the card", {Inside("Cover"), Pack(0x10, 0x10, 0x10, 255), 1}},
        {"Faded at half opacity", {Inside("Faded"), halfBlue, 1}},
        {"RowA in the list", {Inside("RowA"), Pack(0xff, 0x80, 0x00, 255), 1}},
        {"Icon's sprite", {Inside("Icon"), kIconColour, 1}},
        {"MissingIcon's checkerboard", {Inside("MissingIcon"), Pack(255, 0, 255, 255), 0.4}},
        {"PlayButton", {Inside("PlayButton", 30), Pack(0x3a, 0x7b, 0xd5, 255), 0.8}},
    };
    for (const auto& [what, c] : cases) {
        EXPECT_GE(ShareOf(picture, c.area, c.colour), c.share) << what << " in " << Keep(picture, "panel-colours");
    }
}

TEST_F(PanelPainterTest, WhatAnOpaqueBoxHidesWholeIsNeitherDrawnNorRead) {
    const Pixel green = Pack(0x30, 0x90, 0x30, 255);
    WriteSprite("fixture-cover", green);
    // The cover spread over the whole panel, like a screen over a page.
    UI::InlineStyle& cover = Element("Cover")->Style();
    cover.SetLeft(UI::Length::Pixels(0));
    cover.SetTop(UI::Length::Pixels(0));
    cover.SetWidth(UI::Length::Pixels(UI::Panel::kWidth));
    cover.SetHeight(UI::Length::Pixels(UI::Panel::kHeight));
    cover.SetBackgroundImage({nullptr, "fixture-cover"});
    // The page holds a sprite that does not exist, and looking it up leaves a line in the log.
    // That line tells whether the page was painted at all, which the pixels under an opaque cover
    // cannot.
    const auto pageRead = [] {
        const auto lines = Log::Recent(100);
        return std::any_of(lines.begin(), lines.end(),
                           [](const LogLine& line) { return line.text.find("no-such-sprite") != std::string::npos; });
    };

    // Cleared before each screenshot, so that only lookups made by that screenshot count.
    Log::ClearHistory();
    const Picture hidden = renderer.Screenshot();
    EXPECT_EQ(ShareOf(hidden, {0, 0, UI::Panel::kWidth, UI::Panel::kHeight}, green), 1.0)
        << Keep(hidden, "panel-hidden");
    EXPECT_FALSE(pageRead());

    // Barely see-through, it lets the page show: the page is drawn, its missing sprite looked up.
    cover.SetOpacity(0.99f);
    Log::ClearHistory();
    const Picture shown = renderer.Screenshot();
    EXPECT_TRUE(pageRead());
    // Tolerance 0, because the page adds only about a hundredth of its colour. Over magenta the
    // cover's red goes from 48 to 0.99 × 48 + 0.01 × 255, about 50, which the default tolerance of
    // 3 would still take for green.
    EXPECT_LT(ShareOf(shown, Inside("MissingIcon"), green, 0), 1.0) << Keep(shown, "panel-shown");
}

TEST_F(PanelPainterTest, ScaledTurnedElementLandsWhereItsTransformPutsIt) {
    const Picture picture = renderer.Screenshot();
    const Pixel green = Pack(0, 0xc0, 0, 255);
    // 400 × 100 at (100, 1000), turned a quarter and scaled 1.5 about its centre (300, 1050):
    // 150 wide and 600 high.
    EXPECT_GE(ShareOf(picture, {228, 753, 144, 594}, green), 1.0) << Keep(picture, "panel-turned");
    EXPECT_EQ(ShareOf(picture, {100, 1010, 110, 80}, green), 0.0);  // where it stood unturned
    // The turned box spans y 750 to 1350. These strips lie just beyond its two ends, so a scale
    // that is too large shows up here.
    EXPECT_EQ(ShareOf(picture, {228, 740, 144, 8}, green), 0.0);
    EXPECT_EQ(ShareOf(picture, {228, 1354, 144, 8}, green), 0.0);
}

TEST_F(PanelPainterTest, ScrollViewShowsOnlyWhatIsInsideItsViewport) {
    const Pixel rowB = Pack(0x80, 0x00, 0xff, 255);
    const Rect list = Inside("List", 0);
    // The rows are taller together than the viewport, and any part drawn past its lower edge would
    // land in this strip.
    const Rect below{list.x, list.y + list.height, list.width, 200};

    Picture picture = renderer.Screenshot();
    EXPECT_GE(ShareOf(picture, {list.x, list.y + 300, list.width, 100}, rowB), 1.0);
    EXPECT_GE(ShareOf(picture, below, Sdl::Renderer::kBackgroundColour), 1.0) << Keep(picture, "panel-scroll");

    // The cast is unchecked, so the fixture's List has to be a ScrollView. Scrolled by 300, the
    // row that began 300 below the top now begins at the top.
    std::static_pointer_cast<UI::ScrollView>(Element("List"))->SetScrollOffset({0, 300});
    picture = renderer.Screenshot();
    EXPECT_GE(ShareOf(picture, {list.x, list.y, list.width, 300}, rowB), 1.0) << Keep(picture, "panel-scrolled");
    EXPECT_GE(ShareOf(picture, below, Sdl::Renderer::kBackgroundColour), 1.0);
}

TEST_F(PanelPainterTest, TextLandsWhereLayoutPutsIt) {
    const Picture picture = renderer.Screenshot();
    const Rect title = Element("Title")->WorldBound();
    const Rect ink = Ink(picture, Inside("Header", 0), Pack(0x20, 0x30, 0x60, 255));
    // Text and size repeat what the fixture gives the Title; the ink is compared with this width
    // below.
    const float width = UI::FontMetrics::Default().MeasureWidth("Torvane", 96);

    // Centred as the style says, within the label's box, as wide as the layout measured it
    // (less the side bearings of its first and last letters).
    EXPECT_NEAR(ink.x + ink.width / 2, title.x + title.width / 2, 4) << Keep(picture, "panel-text");
    EXPECT_GE(ink.y, title.y);
    EXPECT_LE(ink.y + ink.height, title.y + title.height);
    EXPECT_GT(ink.width, 0.9f * width);
    EXPECT_LE(ink.width, width);
}

TEST_F(PanelPainterTest, AOneLineTextWiderThanABoxHidingItsOverflowEndsInAnEllipsisInsideIt) {
    UI::InlineStyle& style = Element("Title")->Style();
    style.SetWidth(UI::Length::Pixels(260));
    // Hiding the overflow and forbidding wrapping go together here: wrapped text would break into
    // lines instead of running past the box.
    style.Set(UI::StyleProperty::Overflow, UI::Keyword{static_cast<std::uint8_t>(UI::Overflow::Hidden)});
    style.Set(UI::StyleProperty::WhiteSpace, UI::Keyword{static_cast<std::uint8_t>(UI::WhiteSpace::NoWrap)});
    const Picture picture = renderer.Screenshot();
    // Read after the screenshot, so that the bound is the one with the new width.
    const Rect title = Element("Title")->WorldBound();
    const Rect ink = Ink(picture, Inside("Header", 0), Pack(0x20, 0x30, 0x60, 255));

    EXPECT_GE(ink.x, title.x) << Keep(picture, "panel-ellipsis");
    EXPECT_LE(ink.x + ink.width, title.x + title.width);
    // For a box 260 wide the ink must be wider than 156, so a lone ellipsis or a text cut far too
    // early fails.
    EXPECT_GT(ink.width, 0.6f * title.width) << "the start of the text and the ellipsis fill the box";
}

TEST_F(PanelPainterTest, TransitionsAreDrawnAsTheyRunAndHalfSizeFramesMatchThePanel) {
    Element("Faded")->AddToClassList("solid");
    RunSeconds(0.5);  // halfway from opacity 0.5 to 1
    // Half the panel's 1080 × 1920 on each axis, which is why the rectangles below are halved.
    Sdl::Frame frame(540, 960);
    renderer.Render(frame);
    const Picture picture = frame.ToPicture();

    const Rect faded = Inside("Faded");
    const Pixel midway =
        Sdl::Pixels::Over(Sdl::Renderer::kBackgroundColour, Sdl::Pixels::Premultiplied(0, 0, 1, 1, 0.75f));
    // A tolerance of 8 levels in 255 leaves room for an opacity about 0.03 away from 0.75.
    EXPECT_GE(ShareOf(picture, {faded.x / 2, faded.y / 2, faded.width / 2, faded.height / 2}, midway, 8), 1.0)
        << Keep(picture, "panel-half-size");
    const Rect row = Inside("RowA");
    EXPECT_GE(ShareOf(picture, {row.x / 2, row.y / 2, row.width / 2, row.height / 2}, Pack(0xff, 0x80, 0x00, 255)),
              1.0);
}

}  // namespace
}  // namespace Torvane::Testing
