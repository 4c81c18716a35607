/*
 * Checks the life of a screen through TestScreen, whose overridden hooks write each start-up step
 * into one list in the order it happens. Open only creates the screen; the hooks run on the next
 * frame, so a test assigns inputs, event handlers or onLoad first and then advances the loop.
 * After that the tests watch subscriptions, timed work, sounds and tutorial actions before and
 * after a close. They hold a shared pointer to the screen, so its steps, counters and view can
 * still be read once its game object is destroyed.
 */
#include "engine/core/Awaitables.h"
#include "engine/scene/AudioSource.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "src/data/DataManager.h"
#include "src/ui/custom_controls/TutorialManger.h"
#include "src/ui/frame/ScreenOpener.h"
#include "tests/client/ui/ClientUiTest.h"

#include <gmock/gmock.h>

namespace Torvane::UI {
namespace {

using namespace Engine::UI;
using ::testing::ElementsAre;

// A screen that notes what its frame does, in the order it happens.
class TestScreen : public ScreenFrame {
public:
    int input = 0;
    Engine::Event<int> OnDone;
    std::vector<std::string> steps;
    // Goes up once per sound-setting change that reaches this screen, so a count that stands still
    // shows the subscription has ended.
    int redraws = 0;
    // LoadData calls this last. A test sets it between Open and the first frame, which lets it
    // start timed work from inside the screen's own start-up.
    std::function<void(TestScreen&)> onLoad;

    using ScreenFrame::Launch;
    using ScreenFrame::List;
    using ScreenFrame::Repeat;
    using ScreenFrame::RunOwned;

protected:
    void LoadTemplates() override {
        LoadTemplate("AssetItem");
        steps.push_back("templates");
    }
    void RegisterActions() override {
        // The input is read when the button is tapped, and the raised value shows which input this
        // instance held.
        OnClick("Action", [this] { OnDone.Raise(input); });
        steps.push_back("actions");
    }
    void SubscribeData() override {
        Watch(Data::DataManager::Instance().OnSoundOffChanged, [this](bool) { ++redraws; });
        steps.push_back("subscriptions");
    }
    void PrepareView() override {
        // Emptied first so that the placeholder is the only child; the first test counts exactly
        // one.
        Root()->Q("items-container")->Clear();
        AddEmptyPlaceholder(*Root()->Q("items-container"));
        steps.push_back("view");
    }
    void RegisterTutorial() override {
        // The action leaves its own mark, apart from the registration step below, so a test can
        // tell a registered stage from one that really ran.
        RegisterTutorialStage(14, [this] { steps.push_back("stage 14"); });
        steps.push_back("tutorial");
    }
    void LoadData() override {
        // The value is written into the step, so the list proves the input was there in time: 7
        // gives "load with input 7", while a late assignment would give 0.
        steps.push_back("load with input " + std::to_string(input));
        if (onLoad) {
            onLoad(*this);
        }
    }
    void Refresh() override { steps.push_back("refresh"); }
    void LoadMore() override { steps.push_back("load more"); }
};

class ScreenFrameTest : public Testing::ClientUiTest {
protected:
    ScreenFrameTest() {
        OpenHomePage();
        auto camera = scenes.CurrentScene().CreateObject("Main Camera");
        camera->AddComponent<Engine::Camera>();
        camera->AddComponent<Engine::AudioSource>();
    }

    std::shared_ptr<TestScreen> Open() { return ScreenOpener::Open<TestScreen>("TestScreen"); }
    // Counts every "btn-ok" since the test began. The number adds up over several closes, as in 1
    // after the first and 2 after the second.
    int ButtonSoundsPlayed() const {
        return static_cast<int>(std::count_if(AudioPlayed().Played().begin(), AudioPlayed().Played().end(),
                                              [](const auto& played) { return played.key == "btn-ok"; }));
    }
};

TEST_F(ScreenFrameTest, InputsAssignedByTheOpenerAreThereWhenStartUpRunsItsSteps) {
    const auto screen = Open();
    screen->input = 7;
    std::vector<int> done;
    const auto subscription = screen->OnDone.Subscribe([&](int value) { done.push_back(value); });
    EXPECT_TRUE(screen->steps.empty()) << "the screen starts on the next frame";
    EXPECT_EQ(scenes.CurrentScene().Find("TestScreen"), screen->GetGameObject().shared_from_this());

    loop().RunFrame();

    EXPECT_THAT(screen->steps,
                ElementsAre("templates", "actions", "subscriptions", "view", "tutorial", "load with input 7"));
    EXPECT_EQ(screen->Root()->Name(), "TestScreen");
    const auto items = screen->Root()->Q("items-container");
    ASSERT_EQ(items->ChildCount(), 1);
    EXPECT_EQ(items->ChildAt(0)->Q<Label>()->Text(), "Nothing here yet");
    Tap(*screen->Root()->Q("Action"));
    EXPECT_THAT(done, ElementsAre(7));
}

TEST_F(ScreenFrameTest, TwoInstancesOfAScreenLiveAndCloseIndependently) {
    AddSound("btn-ok");
    const auto first = Open();
    const auto second = Open();
    // Both screens must have run SubscribeData before the setting changes, or the change would
    // pass them by.
    RunSeconds(0.1);
    // The data manager is shared, so this single change reaches both screens.
    Data::DataManager::Instance().SetSoundOff(true);
    EXPECT_EQ(first->redraws, 1);
    EXPECT_EQ(second->redraws, 1);

    Tap(*second->Root()->Q("goBack"));
    loop().RunFrame();
    EXPECT_TRUE(second->GetGameObject().IsDestroyed());
    EXPECT_EQ(ButtonSoundsPlayed(), 1);
    EXPECT_EQ(second->Root()->Parent(), nullptr) << "its view left the screen";

    Data::DataManager::Instance().SetSoundOff(false);
    EXPECT_EQ(first->redraws, 2);
    EXPECT_EQ(second->redraws, 1) << "a closed screen is no longer subscribed";
    // Both objects have the same name; with the second one gone, the lookup has to find the first.
    EXPECT_EQ(scenes.CurrentScene().Find("TestScreen"), first->GetGameObject().shared_from_this());
    Tap(*first->Root()->Q("goBack"));
    EXPECT_EQ(ButtonSoundsPlayed(), 2);
}

TEST_F(ScreenFrameTest, AScreenWhoseButtonSoundDidNotLoadClosesSilently) {
    // No sound is added in this test, so the close has nothing to play and must neither log nor
    // fail because of it.
    const auto screen = Open();
    RunSeconds(0.1);
    // Cleared after start-up, so that the final check sees only what the close itself logs.
    Engine::Log::ClearHistory();
    Tap(*screen->Root()->Q("goBack"));
    EXPECT_TRUE(screen->GetGameObject().IsDestroyed());
    EXPECT_EQ(ButtonSoundsPlayed(), 0);
    EXPECT_THAT(LogLines(), ::testing::IsEmpty());
}

TEST_F(ScreenFrameTest, TimedWorkStopsWithTheScreenWhileLoadsRunToTheirEnd) {
    const auto screen = Open();
    int ticks = 0;
    int ownedSteps = 0;
    bool loaded = false;
    screen->onLoad = [&](TestScreen& self) {
        self.Repeat(1, [&] { ++ticks; });
        // The coroutine takes its state as a parameter and captures nothing. The lambda object is
        // a temporary that is gone after this statement, so a capture would dangle at the first
        // resume, while parameters live in the coroutine's frame.
        self.RunOwned([](int& steps) -> Engine::Task<void> {
            for (;;) {
                co_await Engine::RealDelay(1);
                ++steps;
            }
        }(ownedSteps));
        // The root is passed as a shared pointer by value, which keeps the view alive through a
        // wait that outlasts the screen.
        self.Launch([](std::shared_ptr<Element> root, bool& done) -> Engine::Task<void> {
            co_await Engine::RealDelay(5);
            root->Q<Label>("DataValue")->SetText("late");
            done = true;
        }(self.Root(), loaded));
    };
    // Ticks fall at 1, 2 and 3 seconds; stopping at 3.5 keeps half a second away from the next one
    // on either side.
    RunSeconds(3.5);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(ownedSteps, 3);

    screen->Close();
    // The clock reaches 6.5 seconds, past the load's 5. Timed work that was still running would
    // have counted to 6.
    RunSeconds(3);
    EXPECT_EQ(ticks, 3) << "the countdown never fires again";
    EXPECT_EQ(ownedSteps, 3);
    EXPECT_TRUE(loaded) << "the load was not cancelled";
    EXPECT_EQ(screen->Root()->Q<Label>("DataValue")->Text(), "late");
}

TEST_F(ScreenFrameTest, TheListIsWrappedForPullToRefreshAndLoadMore) {
    const auto screen = Open();
    loop().RunFrame();
    ASSERT_NE(screen->List(), nullptr);
    auto& list = screen->List()->View();
    // Two full gestures, one in each direction. The check below wants both steps but leaves open
    // their order and which pull caused which.
    for (float pulled : {50.0f, -50.0f}) {
        list.BeginDrag();
        list.DragBy({0, pulled});
        list.EndDrag();
    }
    EXPECT_THAT(screen->steps, ::testing::IsSupersetOf({"refresh", "load more"}));
}

TEST_F(ScreenFrameTest, AStageActionOfAClosedScreenDoesNothing) {
    const auto screen = Open();
    loop().RunFrame();
    auto& stages = CustomControls::TutorialManger::Instance();
    const auto invite = AddPage("InviteScreen");
    auto share = std::make_shared<Button>("Share");
    share->SetName("ShareBtn");
    invite->Add(share);
    // With 13 stored as done, stage 14 is the pending one, and its overlay goes on the invite
    // page, not on the test screen.
    Data::DataManager::Instance().SetTutorialDone(13);

    stages.NextStage();
    // The close falls between showing the stage and tapping it, so the overlay outlives the screen
    // whose action it would run.
    screen->Close();
    Tap(*invite->Q("highlight"));
    EXPECT_THAT(screen->steps, ::testing::Not(::testing::Contains("stage 14")));
    // The tap still counts as finishing the stage; only the screen's action is left out.
    EXPECT_EQ(Data::DataManager::Instance().GetTutorialDone(), 14);
}

}  // namespace
}  // namespace Torvane::UI
