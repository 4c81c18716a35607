/*
 * Checks the tutorial from its geometry up to its stage order. Tutorial::Layout turns a target's
 * box into a TutorialOption, ShowTutorial puts an overlay made from such an option on an element,
 * and TutorialManger picks the stage after the stored progress and shows it on that stage's page.
 * The stored progress is shared state: tests set it to choose the pending stage and read it back
 * after a tap on the highlight. A pending stage needs its page open and its target present, so the
 * tests add these before they call NextStage.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "src/data/DataManager.h"
#include "src/ui/custom_controls/Alert.h"
#include "src/ui/custom_controls/Tutorial.h"
#include "src/ui/custom_controls/TutorialManger.h"
#include "tests/client/ui/ClientUiTest.h"

#include <gmock/gmock.h>

namespace Torvane::UI::CustomControls {
namespace {

using namespace Engine::UI;
using Engine::Vector2;
using ::testing::ElementsAre;

class TutorialTest : public Testing::ClientUiTest {
protected:
    TutorialTest() : home(OpenHomePage()) {}

    // Places a named button by absolute position inside its parent, so the box is relative to the
    // parent and not to the screen. The name matters as much as the box, since the stages look for
    // their targets by it.
    static std::shared_ptr<Element> AddTarget(Element& parent, const std::string& name, Engine::Rect box) {
        auto target = std::make_shared<Button>(name);
        target->SetName(name);
        target->Style().SetPosition(Position::Absolute);
        target->Style().SetLeft(Length::Pixels(box.x));
        target->Style().SetTop(Length::Pixels(box.y));
        target->Style().SetWidth(Length::Pixels(box.width));
        target->Style().SetHeight(Length::Pixels(box.height));
        parent.Add(target);
        return target;
    }

    // The page's overlay, laid out; null without one.
    std::shared_ptr<Tutorial> OverlayOn(const Element& page) {
        // Layout is brought up to date first, so that callers can read the world bounds and
        // computed style of what is returned.
        ScenePanel().Refresh();
        // Only direct children are searched: an overlay is added to the page itself.
        for (const auto& child : page.Children()) {
            if (auto overlay = std::dynamic_pointer_cast<Tutorial>(child)) {
                return overlay;
            }
        }
        return nullptr;
    }

    // The number is the last finished stage, so 4 makes stage 5 the pending one.
    static void SetProgress(int stage) { Data::DataManager::Instance().SetTutorialDone(stage); }
    static int Progress() { return Data::DataManager::Instance().GetTutorialDone(); }
    static TutorialManger& Tutorials() { return TutorialManger::Instance(); }

    std::shared_ptr<TemplateContainer> home;
};

TEST_F(TutorialTest, TheArrowAndHintAreLaidOutAroundTheTarget) {
    using D = TutorialArrowDirection;
    // Expected values for a 1080 by 1920 screen, whose middle is at 540 and 960. The arrow is 100
    // square, so a target at 400 and 300 wide puts it at 400 + 150 - 50 = 500.
    struct Case {
        const char* name;
        Engine::Rect target;
        D direction;
        Vector2 arrow;
        float hintTop;
        Vector2 highlightSize;
    };
    // Below a target the arrow starts at its bottom edge and the hint 150 further down: 200 + 100
    // = 300, then 450. In the lower half the hint starts 350 above the target: 1500 - 350 = 1150.
    // In the fifth row 1800 + 150 would be 1950, so the hint is held at 1820. The unsized target
    // is given 44 by 508, which puts the arrow at 520 + 22 - 50 = 492 and 100 + 508 = 608.
    const std::vector<Case> cases = {
        {"lower half, left side", {100, 1500, 200, 100}, D::Left, {300, 1500}, 1150, {200, 100}},
        {"upper half, across the middle", {400, 200, 300, 100}, D::Up, {500, 300}, 450, {300, 100}},
        {"lower half, right side", {700, 1600, 200, 100}, D::Right, {550, 1600}, 1250, {200, 100}},
        {"lower half, across the middle", {400, 1800, 300, 100}, D::Down, {500, 1650}, 1450, {300, 100}},
        {"hint kept on the screen", {400, 900, 300, 900}, D::Up, {500, 1800}, 1820, {300, 900}},
        {"unsized target", {520, 100, 0, 0}, D::Up, {492, 608}, 758, {44, 508}},
    };
    for (const auto& [name, target, direction, arrow, hintTop, highlightSize] : cases) {
        const auto option = Tutorial::Layout({1080, 1920}, target, "hint", nullptr);
        EXPECT_EQ(option.ArrowDirection, direction) << name;
        EXPECT_EQ(option.ArrowPosition, arrow) << name;
        EXPECT_EQ(option.ArrowSize, Vector2(100, 100)) << name;
        EXPECT_EQ(option.MessageY, hintTop) << name;
        EXPECT_EQ(option.HighlightPosition, Vector2(target.x, target.y)) << name;
        EXPECT_EQ(option.HighlightSize, highlightSize) << name;
    }
}

TEST_F(TutorialTest, TheFirstStageHighlightsPlayAndATapRunsItsActionBeforeStoringIt) {
    // The button spans 390 to 690 across the middle and lies in the lower half, so the arrow sits
    // above it and points down.
    AddTarget(*home, "PlayButton", {390, 1500, 300, 150});
    const auto shop = AddTarget(*home, "ShopButton", {100, 200, 200, 150});
    int shopTaps = 0;
    shop->RegisterCallback<ClickEvent>([&](ClickEvent&) { ++shopTaps; });
    std::vector<int> progressSeenByAction;
    // The action notes the progress it finds. A 0 proves it ran before the stage was stored; the
    // other order would give 1.
    Tutorials().RegisterStageCallback(1, [&] { progressSeenByAction.push_back(Progress()); });

    Tutorials().NextStage();

    const auto overlay = OverlayOn(*home);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Q("highlight")->WorldBound().x, 390);
    EXPECT_EQ(overlay->Q("highlight")->WorldBound().y, 1500);
    EXPECT_EQ(overlay->Q<Label>("message")->Text(), "Destroy barrels to get rewards");
    EXPECT_EQ(overlay->Q("arrow")->GetComputedStyle().rotate, 90) << "the arrow points down at the button";
    // The shop button lies outside the highlight, so the overlay has to swallow this tap.
    Tap(*shop);
    EXPECT_EQ(shopTaps, 0) << "only the highlight takes taps";
    EXPECT_TRUE(progressSeenByAction.empty());

    // One tap on the highlight runs the action, stores the stage and removes the overlay, in that
    // order for the first two.
    Tap(*overlay->Q("highlight"));
    EXPECT_THAT(progressSeenByAction, ElementsAre(0));
    EXPECT_EQ(Progress(), 1);
    EXPECT_EQ(OverlayOn(*home), nullptr);
    EXPECT_TRUE(LogContains("点击了新手引导"));
}

TEST_F(TutorialTest, APendingStageWhosePageIsClosedBlocksTheLaterOnes) {
    // This is stage 6's target. It is there from the start, so only the order of the stages can
    // keep that stage from showing.
    AddTarget(*home, "PlayButton", {390, 1500, 300, 150});
    SetProgress(4);

    Tutorials().NextStage();
    EXPECT_EQ(OverlayOn(*home), nullptr) << "stage 5 needs the shop; stage 6 waits although its page is open";

    const auto shop = AddPage("ShopScreen");
    const auto group = AddTarget(*shop, "group-container", {0, 400, 1080, 600});
    // A first gun alone is not enough, because the stage points at the second child of the group.
    AddTarget(*group, "Pistol", {0, 0, 540, 600});
    Tutorials().NextStage();
    EXPECT_EQ(OverlayOn(*shop), nullptr) << "the shop has no second gun yet";

    const auto rifle = AddTarget(*group, "Rifle", {540, 0, 540, 600});
    // The refused calls changed no progress, so asking again once the target exists shows the same
    // stage 5.
    Tutorials().NextStage();
    const auto overlay = OverlayOn(*shop);
    ASSERT_NE(overlay, nullptr);
    // Pistol starts at 0 and Rifle at 540, so the position tells which of the two is highlighted.
    EXPECT_EQ(overlay->Q("highlight")->WorldBound().x, rifle->WorldBound().x);
    EXPECT_EQ(overlay->Q<Label>("message")->Text(), "Switching high-quality guns can destroy token barrels");
    EXPECT_EQ(OverlayOn(*home), nullptr);
}

TEST_F(TutorialTest, AnAutomaticStageGoesOnToTheNextAtOnce) {
    // The target of stage 9 is in place beforehand, since that stage follows without another call
    // from the test.
    AddTarget(*home, "MiningButton", {100, 1600, 200, 200});
    const auto luckBox = AddPage("LuckBoxScreen");
    const auto boxes = AddTarget(*luckBox, "BoxContainer", {100, 600, 880, 400});
    AddTarget(*boxes, "Box", {0, 0, 400, 400});
    SetProgress(7);

    Tutorials().NextStage();
    const auto overlay = OverlayOn(*luckBox);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Q<Label>("message")->Text(), "open treasure chests to get cards,which can produce diamonds");
    // This single tap finishes stage 8 and brings up stage 9. The test calls NextStage just once,
    // above.
    Tap(*overlay->Q("highlight"));

    EXPECT_EQ(Progress(), 8);
    const auto next = OverlayOn(*home);
    ASSERT_NE(next, nullptr) << "stage 9 shows on the home page while the luck box is still open";
    EXPECT_EQ(next->Q<Label>("message")->Text(), "Produce diamonds by mining");
}

TEST_F(TutorialTest, ClosingAnAlertShowsThePendingStageOnlyWhenItsPageIsOpen) {
    AddTarget(*home, "PlayButton", {390, 1500, 300, 150});
    // Shows an alert and confirms it. No test line here calls NextStage, so an overlay that
    // appears comes from closing the alert.
    const auto closeAnAlert = [&] {
        auto alert = Alert::ShowAlert(home, AlertOption{.MaskAlpha = 50,
                                                        .Title = "TIPS",
                                                        .ConfirmButtonText = "OK",
                                                        .ConfirmCallback = [](AlertAction, Alert& a) { a.Close(); }});
        Tap(*alert->Q("ConfirmButton"));
    };

    closeAnAlert();
    const auto overlay = OverlayOn(*home);
    ASSERT_NE(overlay, nullptr) << "stage 1 is pending and the home page is open";
    // Taken away by hand, without a tap on the highlight, so the later checks for "no overlay"
    // start from a bare page.
    overlay->Close();

    SetProgress(4);
    closeAnAlert();
    EXPECT_EQ(OverlayOn(*home), nullptr) << "stage 5's shop is not open";

    // Stage 16 is the last one, so nothing is pending although the home page and its button are
    // there.
    SetProgress(16);
    closeAnAlert();
    EXPECT_EQ(OverlayOn(*home), nullptr) << "the tutorial is finished";
}

TEST_F(TutorialTest, AnElementHoldsOneOverlayAtATime) {
    const TutorialOption option{.Message = "hint",
                                .MessageY = 100,
                                .HighlightPosition = {10, 10},
                                .HighlightSize = {100, 100},
                                .ArrowPosition = {10, 110},
                                .ArrowSize = {100, 100}};
    EXPECT_NE(Tutorial::ShowTutorial(home, option), nullptr);
    // The second call gives null instead of a second overlay, so a caller must check the result
    // before using it.
    EXPECT_EQ(Tutorial::ShowTutorial(home, option), nullptr);
    EXPECT_TRUE(LogContains("已经有新手引导弹窗了"));
}

TEST_F(TutorialTest, EmptyPartsOfTheOptionAreHidden) {
    // A default option has no message and no sizes, and each of the three parts has to hide on its
    // own account.
    const auto overlay = Tutorial::ShowTutorial(home, TutorialOption{});
    for (const char* name : {"message", "highlight", "arrow"}) {
        EXPECT_FALSE(Shown(*overlay->Q(name))) << name;
    }
    // With no highlight to leave open, the top shade alone covers the full height of the panel.
    EXPECT_EQ(overlay->Q("ShadeTop")->WorldBound().height, Panel::kHeight) << "everything is darkened";
}

TEST_F(TutorialTest, TheArrowTurnsToItsDirectionAndTheHintSitsAtItsTop) {
    using D = TutorialArrowDirection;
    // At 0 degrees the arrow points right, and positive angles turn it clockwise: 90 is down, 180
    // left and -90 up.
    for (const auto& [direction, rotation] :
         std::vector<std::pair<D, float>>{{D::Right, 0}, {D::Left, 180}, {D::Down, 90}, {D::Up, -90}}) {
        const auto overlay = Tutorial::ShowTutorial(home, TutorialOption{.Message = "hint",
                                                                         .MessageY = 700,
                                                                         .HighlightPosition = {10, 10},
                                                                         .HighlightSize = {100, 100},
                                                                         .ArrowDirection = direction,
                                                                         .ArrowPosition = {200, 300},
                                                                         .ArrowSize = {100, 100}});
        ScenePanel().Refresh();
        EXPECT_EQ(overlay->Q("arrow")->GetComputedStyle().rotate, rotation);
        EXPECT_EQ(overlay->Q("arrow")->WorldBound().x, 200);
        EXPECT_EQ(overlay->Q("message")->WorldBound().y, 700);
        // The home page accepts one overlay at a time, so without this close the next round would
        // get null.
        overlay->Close();
    }
}

TEST_F(TutorialTest, TheHighlightPulsesAndTheArrowFloatsWithoutEnd) {
    const auto overlay = Tutorial::ShowTutorial(home, TutorialOption{.Message = "hint",
                                                                     .MessageY = 700,
                                                                     .HighlightPosition = {10, 10},
                                                                     .HighlightSize = {100, 100},
                                                                     .ArrowDirection = TutorialArrowDirection::Left,
                                                                     .ArrowPosition = {200, 300},
                                                                     .ArrowSize = {100, 100}});
    const auto highlight = overlay->Q("highlight");
    const auto arrow = overlay->Q("arrow");
    // Both numbers count switches of a class, on and off alike, so one full swing adds two.
    int pulses = 0;
    int floats = 0;
    bool pulsing = false;
    bool floating = false;
    // Six seconds at 60 frames a second, looked at after every frame so that no switch is missed.
    for (int frame = 0; frame < 6 * 60; ++frame) {
        loop().RunFrame();
        if (highlight->ClassListContains("transition-scale-transition") != pulsing) {
            pulsing = !pulsing;
            ++pulses;
        }
        if (arrow->ClassListContains("transition-float-horizontal-transition") != floating) {
            floating = !floating;
            ++floats;
        }
        // The fourth frame is at about 67 ms, still inside the 100 ms delay, so neither class may
        // have switched yet.
        if (frame == 3) {
            EXPECT_EQ(pulses + floats, 0) << "the motion starts after 100 ms";
        }
    }
    // Lower bounds leave room for frame timing and still prove repetition: a motion that ran once
    // and stopped would give only a switch or two.
    EXPECT_GE(pulses, 8);
    EXPECT_GE(floats, 10);
}

}  // namespace
}  // namespace Torvane::UI::CustomControls
