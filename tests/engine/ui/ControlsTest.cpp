/*
 * Drives the controls as a player would, with taps on a laid-out panel, and reads back their
 * values and layout. Place gives each control a fixed size and refreshes the panel, because a tap
 * and a measured width both need a finished layout.
 */
#include "engine/ui/Button.h"
#include "engine/ui/DropdownField.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTest.h"

namespace Torvane::Engine::UI {
namespace {

class ControlsTest : public Testing::UiTest {
protected:
    ControlsTest() : root(Show("Lower")) {}

    template <class T>
    std::shared_ptr<T> Place(std::shared_ptr<T> control) {
        // The width of 400 is also what the progress bar's expected fill is worked out from.
        control->Style().SetWidth(Length::Pixels(400));
        control->Style().SetHeight(Length::Pixels(80));
        root->Add(control);
        panel.Refresh();
        return control;
    }

    std::shared_ptr<TemplateContainer> root;
};

TEST_F(ControlsTest, ADropdownMenuOffersTheChoicesAndATapPicksOne) {
    auto dropdown = Place(std::make_shared<DropdownField>());
    dropdown->SetChoices({"TRC20", "ERC20", "BEP20"});
    std::vector<std::string> picked;
    dropdown->RegisterValueChangedCallback([&](ChangeEvent<std::string>& event) { picked.push_back(event.newValue); });

    Tap(*dropdown);
    ASSERT_TRUE(dropdown->IsMenuOpen());
    // The menu's items have just been created and need a layout before one can be tapped.
    panel.Refresh();
    // Searches from the panel's root rather than from the dropdown, so the items are found
    // wherever the menu was attached.
    const auto items = panel.Root().Query<Button>({}, "dropdown-menu-item");
    ASSERT_EQ(items.size(), 3u);
    Tap(*items[1]);

    EXPECT_FALSE(dropdown->IsMenuOpen());
    EXPECT_EQ(dropdown->Value(), "ERC20");
    EXPECT_EQ(picked, (std::vector<std::string>{"ERC20"}));

    Tap(*dropdown);
    panel.PointerDown({1000, 1800});  // outside the list closes the menu and picks nothing
    panel.PointerUp({1000, 1800});
    EXPECT_FALSE(dropdown->IsMenuOpen());
    EXPECT_EQ(picked.size(), 1u);
}

TEST_F(ControlsTest, AToggleFlipsOnATapAndAProgressBarFillsItsShare) {
    auto toggle = Place(std::make_shared<Toggle>("Sound"));
    Tap(*toggle);
    EXPECT_TRUE(toggle->Value());
    Tap(*toggle);
    EXPECT_FALSE(toggle->Value());

    auto bar = Place(std::make_shared<ProgressBar>());
    bar->SetRange(10, 20);
    bar->SetValue(12.5f);
    bar->SetTitle("25%");
    panel.Refresh();
    // 12.5 lies a quarter of the way from 10 to 20, so the fill takes 100 of the 400 pixels. The
    // title is only text and plays no part in this.
    EXPECT_FLOAT_EQ(bar->Progress(), 0.25f);
    auto fill = bar->Q({}, "progress-bar-progress");
    EXPECT_FLOAT_EQ(fill->LayoutRect().width, 100);
    // A value beyond the range is held at its end, so the share stops at 1.
    bar->SetValue(99);
    EXPECT_FLOAT_EQ(bar->Progress(), 1.0f);
}

}  // namespace
}  // namespace Torvane::Engine::UI
