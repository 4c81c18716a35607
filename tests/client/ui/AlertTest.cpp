/*
 * Drives the alert dialog through a real page: alerts are shown over it, tapped, and inspected for
 * visible buttons, texts, stacking and entry animation. Button presses go to the option's
 * callback, which decides whether to close, while the close cross removes the alert by itself. The
 * second fixture reaches the alert the way the client does, by queueing a failing server reply and
 * sending a request with the page as host. Layout, animation and scene changes need frames, so the
 * tests refresh the panel or run the loop before they look.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/ui/custom_controls/Alert.h"
#include "src/utils/UtilsPlayerPrefs.h"
#include "tests/client/ui/ClientUiTest.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace Torvane::UI::CustomControls {
namespace {

using namespace Engine::UI;
using ::testing::ElementsAre;
using ::testing::Pointee;
using ::testing::Property;

class AlertTest : public Testing::ClientUiTest {
protected:
    AlertTest() : page(OpenHomePage()) {}

    // Each optional text decides whether its button appears at all: a missing text means a hidden
    // button. The mask alpha is a percentage, so 50 is drawn as 0.5.
    static AlertOption Option(std::optional<std::string> confirm, std::optional<std::string> cancel,
                              std::optional<std::string> watch, bool close,
                              AlertOption::AlertCallback callback = nullptr) {
        return AlertOption{.MaskAlpha = 50,
                           .Title = "TIPS",
                           .Content = "Something happened",
                           .ConfirmButtonText = std::move(confirm),
                           .CancelButtonText = std::move(cancel),
                           .WatchVideoButtonText = std::move(watch),
                           .ShowCloseButton = close,
                           .ConfirmCallback = std::move(callback)};
    }

    // The result follows the order of this list, not the order on screen. Each lookup is
    // dereferenced, so the four elements must exist in the tree even when they are hidden.
    std::vector<std::string> ShownButtons(const Alert& alert) {
        std::vector<std::string> shown;
        for (const char* name : {"CloseButton", "WatchButton", "CancelButton", "ConfirmButton"}) {
            if (Shown(*alert.Q(name))) {
                shown.emplace_back(name);
            }
        }
        return shown;
    }

    std::shared_ptr<TemplateContainer> page;
};

TEST_F(AlertTest, EachButtonIsShownOnlyWhenTheOptionAsksForIt) {
    struct Case {
        const char* name;
        AlertOption option;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {"message", Option("OK", std::nullopt, std::nullopt, false), {"ConfirmButton"}},
        {"nothing", Option(std::nullopt, std::nullopt, std::nullopt, false), {}},
        {"video offer", Option(std::nullopt, "CANCEL", "Get Energy", false), {"WatchButton", "CancelButton"}},
        {"everything",
         Option("AGREE", "DECLINE", "Watch", true),
         {"CloseButton", "WatchButton", "CancelButton", "ConfirmButton"}},
    };
    for (const auto& [name, option, shown] : cases) {
        auto alert = Alert::ShowAlert(page, option);
        EXPECT_EQ(ShownButtons(*alert), shown) << name;
        // Takes the alert off the page before the next case, so the cases do not pile up on each
        // other.
        alert->Close();
    }

    auto alert = Alert::ShowAlert(page, Option("AGREE", "DECLINE", "Get Energy", true));
    EXPECT_EQ(alert->Q<Label>("Title")->Text(), "TIPS");
    EXPECT_EQ(alert->Q<Label>("Content")->Text(), "Something happened");
    EXPECT_EQ(alert->Q<Button>("ConfirmButton")->Text(), "AGREE");
    EXPECT_EQ(alert->Q<Button>("CancelButton")->Text(), "DECLINE");
    EXPECT_EQ(alert->Q<Label>("WatchLabel")->Text(), "Get Energy");
    // Computed styles are brought up to date here; the colour is read right after.
    ScenePanel().Refresh();
    EXPECT_EQ(alert->Q("MaskView")->GetComputedStyle().backgroundColor, Engine::Color::Black(0.5f));
}

TEST_F(AlertTest, HiddenContentLeavesOnlyTheChildrenInTheirOrder) {
    std::vector<std::shared_ptr<Element>> children;
    for (const char* name : {"First", "Second", "Third"}) {
        children.push_back(std::make_shared<Label>(name));
        // The matcher below identifies children by their names, and the constructor argument of a
        // label is only its text.
        children.back()->SetName(name);
    }
    const AlertOption option{
        .MaskAlpha = 50, .Title = "Reward", .Children = children, .ConfirmButtonText = "OK", .HideContent = true};

    auto alert = Alert::ShowAlert(page, option);

    EXPECT_FALSE(Shown(*alert->Q("Content")));
    // Hidden content must also give up its space, or the children would sit below a gap.
    EXPECT_EQ(alert->Q("Content")->LayoutRect().height, 0);
    // ElementsAre demands the exact list, so it also proves that the container holds nothing
    // besides the three children.
    EXPECT_THAT(alert->Q("contentElement")->Children(),
                ElementsAre(Pointee(Property(&Element::Name, "First")), Pointee(Property(&Element::Name, "Second")),
                            Pointee(Property(&Element::Name, "Third"))));
    for (const auto& child : children) {
        EXPECT_TRUE(Shown(*child));
    }
}

TEST_F(AlertTest, ButtonsReportEveryClickAndOnlyTheCallbackCloses) {
    std::vector<AlertAction> reported;
    Alert* reportedAlert = nullptr;
    auto alert = Alert::ShowAlert(page, Option("OK", "CANCEL", "Get Energy", true, [&](AlertAction action, Alert& a) {
                                      reported.push_back(action);
                                      reportedAlert = &a;
                                  }));

    Tap(*alert->Q("ConfirmButton"));
    // A second tap on the same button is reported again: the alert neither closes nor disables the
    // button after the first.
    Tap(*alert->Q("ConfirmButton"));
    Tap(*alert->Q("CancelButton"));
    // The tap lands on the label within the watch button and still counts as a press of that
    // button.
    Tap(*alert->Q("WatchLabel"));

    EXPECT_THAT(reported,
                ElementsAre(AlertAction::Confirm, AlertAction::Confirm, AlertAction::Cancel, AlertAction::Watch));
    // The callback receives the very alert that was shown, which is what lets it call Close on it.
    EXPECT_EQ(reportedAlert, alert.get());
    EXPECT_EQ(alert->Parent(), page.get()) << "pressing a button does not close the alert";

    // The cross bypasses the callback: the alert leaves its parent while the number of reports
    // stays at 4.
    Tap(*alert->Q("CloseButton"));
    EXPECT_EQ(alert->Parent(), nullptr);
    EXPECT_EQ(reported.size(), 4u) << "the close cross calls nothing";
}

TEST_F(AlertTest, WithoutACallbackTheButtonsDoNothing) {
    // The option is built with a null callback. Both taps must get through without calling it, and
    // the alert stays, since closing is the callback's job.
    auto alert = Alert::ShowAlert(page, Option("OK", "CANCEL", std::nullopt, false));
    Tap(*alert->Q("ConfirmButton"));
    Tap(*alert->Q("CancelButton"));
    EXPECT_EQ(alert->Parent(), page.get());
}

TEST_F(AlertTest, AlertsCoverTheirElementAndStackInTheOrderShown) {
    auto below = std::make_shared<Button>("Under");
    page->Add(below);
    int taps = 0;
    below->RegisterCallback<ClickEvent>([&](ClickEvent&) { ++taps; });
    auto first = Alert::ShowAlert(page, Option("OK", std::nullopt, std::nullopt, false));
    auto second = Alert::ShowAlert(page, Option("OK", std::nullopt, std::nullopt, false));

    // The button was added first and has index 0; each alert is appended after what is there, so
    // the later one lies on top.
    EXPECT_EQ(page->IndexOf(*first), 1);
    EXPECT_EQ(page->IndexOf(*second), 2);
    // Sizes are known only after a layout pass, so the panel is refreshed before the bounds are
    // read.
    ScenePanel().Refresh();
    EXPECT_EQ(second->WorldBound().width, Panel::kWidth);
    EXPECT_EQ(second->WorldBound().height, Panel::kHeight);
    Tap(*below);
    EXPECT_EQ(taps, 0) << "the mask takes the pointer";

    second->Close();
    first->Close();
    // The same tap reaches the button once both alerts are gone, which shows that the mask had
    // stopped it and not a wrong position.
    Tap(*below);
    EXPECT_EQ(taps, 1);
}

TEST_F(AlertTest, TheBoxEntersOnTheNextTickAndRestsAfter150Milliseconds) {
    auto alert = Alert::ShowAlert(page, Option("OK", std::nullopt, std::nullopt, false));
    const auto frame = alert->Q("Frame");
    // Picks out the classes that steer the animation, so other classes on the frame do not disturb
    // the exact comparisons.
    const auto classes = [&] {
        std::vector<std::string> scale;
        for (const auto& name : frame->ClassList()) {
            if (name.starts_with("frame-scale-")) {
                scale.push_back(name);
            }
        }
        return scale;
    };

    EXPECT_THAT(classes(), ElementsAre("frame-scale-enter"));
    // The starting class stands alone until one frame has passed, and the transition class is then
    // added beside it. Setting both at once would leave the animation no start to move away from.
    loop().RunFrame();
    EXPECT_THAT(classes(), ElementsAre("frame-scale-enter", "frame-scale-transition"));
    const float entering = frame->ResolvedStyle().scale.x;
    // After 0.1 seconds the box is still within its 150 milliseconds, so its scale must lie above
    // the first value. The next 0.1 seconds go past that limit, and the idle class replaces the
    // other two.
    RunSeconds(0.1);
    EXPECT_GT(frame->ResolvedStyle().scale.x, entering) << "the box grows while it enters";
    RunSeconds(0.1);
    EXPECT_THAT(classes(), ElementsAre("frame-scale-idle"));
    RunSeconds(0.1);
    // At rest the box has the default scale and full opacity, so nothing of the animation remains
    // on it.
    EXPECT_EQ(frame->ResolvedStyle().scale, Scale{});
    EXPECT_EQ(frame->ResolvedStyle().opacity, 1);
}

// The standard error alert of the call frame, shown over a host element.
class StandardErrorAlertTest : public AlertTest {
protected:
    // The request below is sent with a login token, so one is stored before each test. Its later
    // presence or absence shows whether the player was logged out.
    StandardErrorAlertTest() { Utils::UtilsPlayerPrefs::SetString("token", "tk-1"); }

    // Queues the failing reply before sending, so it is there when the request asks for it. The
    // request yields no value on failure, and the alert is looked up on the page that was passed
    // as its host; the pointer is null if none was shown.
    std::shared_ptr<Alert> Fail(int error, const std::string& message) {
        web.Push(EncryptedReply(Json::object(), error, message));
        auto task = Data::HttpApi::RequestWithToken("/api/v1/game/player_info", nullptr, page);
        EXPECT_EQ(Await(task), std::nullopt);
        return page->Q<Alert>();
    }
};

TEST_F(StandardErrorAlertTest, AnExpiredLoginStaysUntilOkThenLogsThePlayerOut) {
    auto alert = Fail(1000, "login expired");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->Q<Label>("Title")->Text(), "TIPS");
    EXPECT_EQ(alert->Q<Label>("Content")->Text(), "login expired");
    EXPECT_THAT(ShownButtons(*alert), ElementsAre("ConfirmButton"));
    EXPECT_EQ(alert->Q<Button>("ConfirmButton")->Text(), "OK");
    // Waits a full second to show that the logout depends on the tap and not on a timer: the token
    // and the scene are still the old ones.
    RunSeconds(1);
    EXPECT_EQ(Data::DataManager::Instance().GetToken(), "tk-1");
    EXPECT_EQ(scenes.CurrentScene().Name(), "HomeScene");

    Tap(*alert->Q("ConfirmButton"));
    EXPECT_EQ(alert->Parent(), nullptr);
    // The token is cleared during the tap itself, but the scene change takes effect with the next
    // frame, hence the RunFrame before the scene is checked.
    EXPECT_EQ(Data::DataManager::Instance().GetToken(), "");
    loop().RunFrame();
    EXPECT_EQ(scenes.CurrentScene().Name(), "LoginScene");
}

TEST_F(StandardErrorAlertTest, OtherFailuresOnlyClose) {
    auto alert = Fail(3, "not enough coins");
    ASSERT_NE(alert, nullptr);
    Tap(*alert->Q("ConfirmButton"));
    // Gives a scene change the frame it would need, so that staying in the home scene means
    // something.
    loop().RunFrame();
    EXPECT_EQ(alert->Parent(), nullptr);
    EXPECT_EQ(Data::DataManager::Instance().GetToken(), "tk-1");
    EXPECT_EQ(scenes.CurrentScene().Name(), "HomeScene");
}

TEST_F(StandardErrorAlertTest, OneCauseShowsOneAlert) {
    // Collects the alerts anew from the page's direct children, because the tests below need the
    // current count and the order in which they are stacked.
    const auto alertsShown = [this] {
        std::vector<std::shared_ptr<Alert>> alerts;
        for (const auto& child : page->Children()) {
            if (auto alert = std::dynamic_pointer_cast<Alert>(child)) {
                alerts.push_back(std::move(alert));
            }
        }
        return alerts;
    };
    const std::string noConnection = "No connection to the server. Please try again.";
    Fail(500, noConnection);
    // The second failure with the same error and message must not add an alert while the first is
    // still open.
    Fail(500, noConnection);
    EXPECT_EQ(alertsShown().size(), 1u);
    Fail(3, "not enough coins");
    ASSERT_EQ(alertsShown().size(), 2u) << "another cause has an alert of its own";

    // The list is gathered again for each tap. The first tap closes the topmost alert, so the
    // second one finds the alert that was below it.
    Tap(*alertsShown().back()->Q("ConfirmButton"));
    Tap(*alertsShown().back()->Q("ConfirmButton"));
    EXPECT_TRUE(alertsShown().empty());
    // The same failure as at the start, now with nothing open: it has to show an alert again, or
    // later connection errors would go unnoticed.
    Fail(500, noConnection);
    EXPECT_EQ(alertsShown().size(), 1u) << "a closed alert no longer stands for its cause";
}

}  // namespace
}  // namespace Torvane::UI::CustomControls
