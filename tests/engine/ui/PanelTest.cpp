/*
 * Checks how a panel routes input: which element a pointer reaches, how its events travel up the
 * tree, what counts as a click, and where typed text goes. Taps are made at positions, so the
 * topmost element that accepts the pointer receives them, not the element passed to the helper.
 * Layout must be current before a tap on a newly added element. The last tests convert between
 * screen and panel points and follow the focus between elements.
 */
#include "engine/core/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "tests/engine/ui/UiTest.h"
#include "tests/support/TemporaryDirectory.h"

#include <stdexcept>

namespace Torvane::Engine::UI {
namespace {

class PanelTest : public Testing::UiTest {};

TEST_F(PanelTest, AClickOnAnElementCoveredByALaterDocumentGoesToTheCover) {
    auto lower = Show("Lower");
    auto target = lower->Q<Button>("Target");
    int targetClicks = 0;
    target->RegisterCallback<ClickEvent>([&](ClickEvent&) { ++targetClicks; });
    Tap(*target);
    EXPECT_EQ(targetClicks, 1);

    auto cover = Show("Cover");
    int maskClicks = 0;
    cover->Q("Mask")->RegisterCallback<ClickEvent>([&](ClickEvent&) { ++maskClicks; });
    // Aims at the same spot as before, but the mask now lies over it and takes the click.
    Tap(*target);
    EXPECT_EQ(targetClicks, 1);
    EXPECT_EQ(maskClicks, 1);

    // Without a display the cover takes no pointer; ignoring the pointer lets it through too.
    cover->Q("Mask")->Hide();
    Tap(*target);
    EXPECT_EQ(targetClicks, 2);
    // Brings the mask back first, so the next tap gets through because of the picking mode alone.
    cover->Q("Mask")->Show();
    cover->Q("Mask")->Style().SetPickingMode(PickingMode::Ignore);
    Tap(*target);
    EXPECT_EQ(targetClicks, 3);
    // Two taps passed through the mask, so its count must not have moved.
    EXPECT_EQ(maskClicks, 1);
}

TEST_F(PanelTest, PointerEventsBubbleFromTheTargetUntilStopped) {
    auto root = Show("Lower");
    auto button = root->Q<Button>("Target");
    auto label = std::make_shared<Label>("inner");
    button->Add(label);
    // Gives the new label a rectangle; until then there is no place to tap.
    panel.Refresh();
    std::vector<std::string> seen;
    label->RegisterCallback<ClickEvent>([&](ClickEvent& event) {
        seen.push_back("label");
        EXPECT_EQ(event.target, label.get());
    });
    button->RegisterCallback<ClickEvent>([&](ClickEvent& event) {
        seen.push_back("button");
        // While the event climbs, currentTarget changes to the element whose handler runs, whereas
        // target stays the label.
        EXPECT_EQ(event.currentTarget, button.get());
        event.StopPropagation();
    });
    root->RegisterCallback<ClickEvent>([&](ClickEvent&) { seen.push_back("root"); });

    Tap(*label);

    // The button stopped the event, so the root's handler never adds its entry.
    EXPECT_EQ(seen, (std::vector<std::string>{"label", "button"}));
}

TEST_F(PanelTest, AFailingHandlerIsLoggedAndTheFrameGoesOn) {
    auto root = Show("Lower");
    auto target = root->Q<Button>("Target");
    target->RegisterCallback<ClickEvent>([](ClickEvent&) { throw std::runtime_error("boom"); });
    // The exception must not leave the tap, or the test would fail here. It ends up in the log
    // with the element's type and name.
    Tap(*target);
    loop().RunFrame();
    EXPECT_TRUE(LogContains("error in a UI event handler of Button 'Target': boom"));
}

TEST_F(PanelTest, AClickNeedsDownAndUpOnTheSameElementWithoutADrag) {
    auto root = Show("Lower");
    auto target = root->Q<Button>("Target");
    int clicks = 0;
    target->RegisterCallback<ClickEvent>([&](ClickEvent&) { ++clicks; });
    const Point centre = Centre(*target);

    // Moves 60 sideways, which is enough to count as a drag, while the 5 by 5 move further down is
    // not.
    Drag(centre, {centre.x + 60, centre.y});  // still on the button, but dragged
    panel.PointerDown(centre);
    panel.PointerUp({900, 1500});  // lifted elsewhere
    panel.PointerDown({centre.x, centre.y});
    panel.PointerMove({centre.x + 5, centre.y + 5});  // a tremble is no drag
    panel.PointerUp({centre.x + 5, centre.y + 5});

    // Of the three presses only the last one ends as a click.
    EXPECT_EQ(clicks, 1);
}

TEST_F(PanelTest, ScreenPointsConvertToThePanelWithTheAspectKept) {
    Testing::TemporaryDirectory data;
    // The panel is not handed this device, yet the conversions below follow its screen size and
    // safe area.
    Device device(data.Path(), "1.0", "en-US");
    device.SetScreenSize(540, 1200);  // narrower than 9:16: bands above and below
    // Scale 0.5; the panel is 960 tall on screen, so 120 screen pixels above it.
    const Point panelPoint = panel.ScreenToPanel({270, 120});
    EXPECT_FLOAT_EQ(panelPoint.x, 540);
    EXPECT_FLOAT_EQ(panelPoint.y, 0);
    // The way back for the bottom right corner: 1080 × 0.5 = 540, and 1920 × 0.5 + 120 = 1080.
    const Point back = panel.PanelToScreen({1080, 1920});
    EXPECT_FLOAT_EQ(back.x, 540);
    EXPECT_FLOAT_EQ(back.y, 1080);

    // A safe area 60 pixels below the top edge (y counts from the bottom).
    device.SetSafeArea({0, 0, 540, 1140});
    const Rect safe = panel.SafeArea();
    EXPECT_FLOAT_EQ(safe.y, 0);  // within the band above the panel: nothing to keep clear
    device.SetSafeArea({0, 0, 540, 1000});
    // The safe area starts 1200 - 1000 = 200 pixels down. The band covers 120 of them, and the
    // other 80 are 160 panel units at scale 0.5, leaving 1920 - 160 = 1760.
    EXPECT_FLOAT_EQ(panel.SafeArea().y, 160);
    EXPECT_FLOAT_EQ(panel.SafeArea().height, 1760);
}

TEST_F(PanelTest, TypingGoesToTheFocusedTextField) {
    auto root = Show("Lower");
    auto field = std::make_shared<TextField>();
    field->Style().SetWidth(Length::Pixels(400));
    root->Add(field);
    panel.Refresh();

    // Nothing has the focus yet, so this text is dropped and not kept for later.
    panel.InputText("ignored");
    Tap(*field);
    EXPECT_TRUE(field->IsFocused());
    panel.InputText("0xé");
    // Removes the whole last character, although "é" takes two bytes in UTF-8.
    panel.Backspace();
    EXPECT_EQ(field->Value(), "0x");

    // Tapping another element takes the focus away, so the text typed afterwards no longer reaches
    // the field.
    Tap(*root->Q("Target"));
    EXPECT_FALSE(field->IsFocused());
    panel.InputText("more");
    EXPECT_EQ(field->Value(), "0x");
}

}  // namespace
}  // namespace Torvane::Engine::UI
