/*
 * Checks that SafeArea turns the device's safe area into a top element as high as the notch and
 * padding at the sides, and leaves the bottom alone. Each test sets the device first, then opens
 * the page and runs frames before reading the layout.
 */
#include "src/ui/custom_controls/SafeArea.h"
#include "tests/client/ui/ClientUiTest.h"

namespace Torvane::UI::CustomControls {
namespace {

using namespace Engine::UI;

class SafeAreaTest : public Testing::ClientUiTest {};

TEST_F(SafeAreaTest, ContentStaysClearOfTheNotchAndTheRoundedSides) {
    // A 120 px notch band at the top and 30 px on each side; the safe area's y counts from the bottom.
    device->SetSafeArea({30, 0, 1020, 1800});
    OpenHomePage();
    const auto page = AddPage("Controls", "Controls");
    loop().RunFrames(2);

    const auto safe = page->Q<SafeArea>("Safe");
    ASSERT_NE(safe, nullptr);
    EXPECT_TRUE(safe->ClassListContains("safe-area"));
    EXPECT_EQ(safe->ChildAt(0).get(), &safe->TopElement());
    EXPECT_TRUE(safe->TopElement().ClassListContains("safe-area-top"));
    // The area starts at the bottom and is 1800 high on a 1920 high screen, which leaves 120 above
    // it.
    EXPECT_EQ(safe->TopElement().LayoutRect().height, 120);
    const auto content = safe->Q("Content")->WorldBound();
    // Distances are taken from the control's own bounds, so its place in the panel does not
    // matter.
    EXPECT_EQ(content.x - safe->WorldBound().x, 30);
    EXPECT_EQ(content.y - safe->WorldBound().y, 120);
    EXPECT_EQ(safe->WorldBound().x + safe->WorldBound().width - (content.x + content.width), 30);
    EXPECT_EQ(safe->GetComputedStyle().padding[3], Length::Pixels(0)) << "the bottom is not padded";
}

TEST_F(SafeAreaTest, AWindowWiderThanThePhoneKeepsNothingClearOutsideThePanel) {
    device->SetScreenSize(2160, 1920);
    // The area covers the whole window, so every inset is zero, for example 1920 - 1920 at the
    // top.
    device->SetSafeArea({0, 0, 2160, 1920});
    OpenHomePage();
    const auto safe = AddPage("Controls", "Controls")->Q<SafeArea>("Safe");
    loop().RunFrames(2);
    EXPECT_EQ(safe->TopElement().LayoutRect().height, 0);
    EXPECT_EQ(safe->GetComputedStyle().padding[0], Length::Pixels(0));
    EXPECT_EQ(safe->GetComputedStyle().padding[2], Length::Pixels(0));
}

}  // namespace
}  // namespace Torvane::UI::CustomControls
