/*
 * Tests the life cycle of scene objects and their components. Probe components write entries such
 * as p.Start@2 (name, stage, frame) to a shared journal, so one comparison checks order and timing
 * together. Tests build objects, run the loop by frames or seconds, then read the journal, the
 * counters or the log. Several of them separate being destroyed from being freed: Destroy ends
 * updates, tasks and timers at once, while shared pointers keep the object readable.
 */
#include "engine/core/Awaitables.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/scene/SceneFixture.h"

#include <stdexcept>

namespace Torvane::Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::Probe;

class GameObjectTest : public Testing::SceneFixture {};

// Reads what its maker set right after adding it.
class Screen : public Component {
public:
    int input = 0;
    // Differs from the default input of 0, so a Start that never ran can be told from one that ran
    // too early.
    int seenAtStart = -1;

protected:
    void Start() override { seenAtStart = input; }
};

TEST_F(GameObjectTest, ComponentsStartOnTheFrameAfterTheyWereAddedThenRunEachStage) {
    // Uses up frame 1, so the stages of the components added below begin at frame 2.
    loop().RunFrame();
    auto object = Make("GameController");
    auto probe = object->AddComponent<Probe>(journal, "p");
    auto screen = object->AddComponent<Screen>();
    // Set after AddComponent has returned; Start still sees it because it waits for the next
    // frame.
    screen->input = 7;
    EXPECT_THAT(journal, IsEmpty());

    loop().RunFrame();
    EXPECT_THAT(journal, ElementsAre("p.Start@2", "p.Update@2", "p.LateUpdate@2"));
    EXPECT_EQ(screen->seenAtStart, 7);

    RunSeconds(1);
    // One frame above and 60 in this second. The 62 frames since the beginning last 62/60 = 1.033
    // s, which holds 51 whole steps of 0.02 s.
    EXPECT_EQ(probe->updates, 61);
    EXPECT_EQ(probe->fixedUpdates, 51);  // a step per 0.02 s of the 62 frames' game time
}

TEST_F(GameObjectTest, InactiveObjectsAndTheirChildrenAndDisabledComponentsDoNotRun) {
    auto parent = Make("Canvas");
    auto child = Make("FlyCoin", parent.get());
    auto parentProbe = parent->AddComponent<Probe>(journal, "parent");
    auto childProbe = child->AddComponent<Probe>(journal, "child");
    parent->SetActive(false);

    RunSeconds(0.5);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());

    parent->SetActive(true);
    parentProbe->SetEnabled(false);
    loop().RunFrame();
    // Half a second is 30 frames, so the next is 31. The child's Start was put off until the child
    // became active, and the disabled parent probe leaves no entry.
    EXPECT_THAT(journal, ElementsAre("child.Start@31", "child.Update@31", "child.LateUpdate@31"));
    EXPECT_EQ(parentProbe->updates, 0);
}

TEST_F(GameObjectTest, StagesFollowTheOrderObjectsWereMadeWhateverOrderTheirComponentsCameIn) {
    loop().RunFrame();
    auto first = Make("First");
    auto second = Make("Second");
    second->AddComponent<Probe>(journal, "second");
    first->AddComponent<Probe>(journal, "first");
    second->AddComponent<Probe>(journal, "second-more");

    loop().RunFrame();
    // A stage ends for all objects before the next one begins. Within it, first leads although its
    // component was added after second's, and the two components of second keep the order they
    // were added in.
    EXPECT_THAT(journal, ElementsAre("first.Start@2", "second.Start@2", "second-more.Start@2", "first.Update@2",
                                     "second.Update@2", "second-more.Update@2", "first.LateUpdate@2",
                                     "second.LateUpdate@2", "second-more.LateUpdate@2"));
}

TEST_F(GameObjectTest, AnObjectMovedUnderAnInactiveOneStopsAndRunsAgainOnceMovedOut) {
    auto hidden = Make("Hidden");
    hidden->SetActive(false);
    auto coin = Make("Coin");
    auto probe = coin->AddComponent<Probe>(journal, "coin");
    loop().RunFrames(2);
    const int updates = probe->updates;
    // Without this, the comparison below would also pass for a probe that never ran.
    ASSERT_GT(updates, 0);

    coin->SetParent(hidden.get());
    EXPECT_FALSE(coin->ActiveInHierarchy());
    loop().RunFrame();
    EXPECT_EQ(probe->updates, updates);

    hidden->SetActive(true);
    EXPECT_TRUE(coin->ActiveInHierarchy());
    // Hidden is inactive again before the coin leaves, so the coin becomes active through the move
    // alone.
    hidden->SetActive(false);
    coin->SetParent(nullptr);
    EXPECT_TRUE(coin->ActiveInHierarchy());
    loop().RunFrame();
    EXPECT_EQ(probe->updates, updates + 1);
}

// Destroys an object from its own Update on a chosen frame.
class SelfDestruct : public Component {
public:
    std::int64_t frame = 0;

protected:
    void Update() override {
        // Destroys its own object in the middle of the Update stage, while later components still
        // wait for their turn.
        if (Loop::Current().GetTime().FrameCount() == frame) {
            GameObject::Destroy(GetGameObject());
        }
    }
};

TEST_F(GameObjectTest, DestroyDuringUpdateStopsTheObjectAndItsChildrenAtOnce) {
    auto barrel = Make("Barrel");
    auto label = Make("Label", barrel.get());
    auto survivor = Make("Player");
    barrel->AddComponent<SelfDestruct>()->frame = 3;
    auto barrelProbe = barrel->AddComponent<Probe>(journal, "barrel");
    label->AddComponent<Probe>(journal, "label");
    auto survivorProbe = survivor->AddComponent<Probe>(journal, "player");
    // Two frames pass, so the next is frame 3, the one SelfDestruct waits for. Clearing the
    // journal leaves the entries of that frame alone.
    RunSeconds(2.0 / 60);
    journal.clear();

    loop().RunFrame();

    // The barrel's own probe comes after the destroying component: it no longer updates.
    EXPECT_THAT(journal,
                ElementsAre("barrel.OnDestroy@3", "label.OnDestroy@3", "player.Update@3", "player.LateUpdate@3"));
    EXPECT_TRUE(barrel->IsDestroyed());
    EXPECT_TRUE(label->IsDestroyed());
    EXPECT_EQ(barrel->GetScene(), nullptr);
    EXPECT_EQ(scene().Find("Barrel"), nullptr);
    // Just the player is left, as the label went with its parent.
    EXPECT_EQ(scene().ObjectCount(), 1u);
    // What is still referenced stays readable.
    EXPECT_EQ(barrelProbe->GetGameObject().Name(), "Barrel");
    EXPECT_EQ(barrel->ChildCount(), 1u);

    // Destroying a second time must do nothing: the count below stays at one OnDestroy.
    GameObject::Destroy(*barrel);
    RunSeconds(0.5);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "barrel.OnDestroy@3"), 1);
    // Three frames up to the destruction and 30 more in half a second.
    EXPECT_EQ(survivorProbe->updates, 33);
}

TEST_F(GameObjectTest, DelayedDestroyWaitsForGameTime) {
    auto barrel = Make("Barrel");
    barrel->AddComponent<Probe>(journal, "barrel");
    GameObject::Destroy(*barrel, 0.5);

    // Half of the 0.5 s delay passes, then a paused second that must not count. The last 0.25 s
    // completes it.
    RunSeconds(0.25);
    loop().GetTime().SetTimeScale(0);
    RunSeconds(1);
    EXPECT_FALSE(barrel->IsDestroyed());

    loop().GetTime().SetTimeScale(1);
    RunSeconds(0.25);
    EXPECT_TRUE(barrel->IsDestroyed());
}

TEST_F(GameObjectTest, TaskOnADestroyedObjectNeverResumesWhileItsMemoryStaysValidForOthers) {
    auto screen = Make("ShopScreen");
    int countdownTicks = 0;
    // The lambda object is gone at the end of this statement while its coroutine runs on. A
    // capture would dangle, so the counter is passed as a parameter, which the coroutine frame
    // stores.
    screen->Run([](int& ticks) -> Task<void> {
        while (true) {
            co_await Delay(1);
            ++ticks;
        }
    }(countdownTicks));
    // A task owned by no object that keeps the screen and reads it after the screen closed.
    std::string seenName;
    bool seenDestroyed = false;
    // Taking the pointer by value puts a strong reference into the coroutine frame, which keeps
    // the screen's memory valid after the test lets go of it.
    auto download = [](std::shared_ptr<GameObject> target, std::string& name, bool& destroyed) -> Task<void> {
        co_await Delay(3);
        name = target->Name();
        destroyed = target->IsDestroyed();
        target->GetTransform().SetLocalPosition({1, 2, 3});
    }(screen, seenName, seenDestroyed);
    std::weak_ptr<GameObject> weak = screen;

    // The extra 0.01 s puts the check clearly past the second tick instead of right on it.
    RunSeconds(2.01);
    EXPECT_EQ(countdownTicks, 2);
    GameObject::Destroy(*screen);
    screen.reset();
    // Long enough for the download to wake at 3 s, and for further ticks to show if the countdown
    // were still running.
    RunSeconds(5);

    EXPECT_EQ(countdownTicks, 2);
    ASSERT_TRUE(download.IsDone());
    EXPECT_EQ(seenName, "ShopScreen");
    EXPECT_TRUE(seenDestroyed);
    // The frame holds its copy of the pointer for as long as it exists, so the task is dropped
    // before checking that nothing else kept the screen.
    download = {};
    EXPECT_TRUE(weak.expired());
}

TEST_F(GameObjectTest, TimersOwnedByTheLifetimeStopWithTheObject) {
    auto player = Make("Player");
    int shots = 0;
    loop().GetScheduler().Every(
        0.25, [&shots] { ++shots; }, 0, TimeKind::Scaled, player->Lifetime());
    RunSeconds(1);
    // The timer was given the player's Lifetime(). Without that tie, the next second would add
    // four more shots.
    GameObject::Destroy(*player);
    RunSeconds(1);
    EXPECT_EQ(shots, 5);  // at once, then every 0.25 s
}

class Weapon : public Component {};
class Gun : public Weapon {};

TEST_F(GameObjectTest, ComponentsAreFoundByTypeOnTheObjectAndBelowIt) {
    auto player = Make("Player");
    auto hand = Make("Hand", player.get());
    auto holster = Make("Holster", player.get());
    auto gun = hand->AddComponent<Gun>();
    auto spare = holster->AddComponent<Gun>();

    // GetComponent looks at the player alone, while the InChildren variant goes down to the hand.
    // Asking for Weapon finds a Gun, so base types match.
    EXPECT_EQ(player->GetComponent<Weapon>(), nullptr);
    EXPECT_EQ(player->GetComponentInChildren<Weapon>(), gun);
    hand->SetActive(false);
    // The search passes over the inactive hand and reaches the holster; the argument true brings
    // inactive objects back in. Asking the hand directly works in either state.
    EXPECT_EQ(player->GetComponentInChildren<Gun>(), spare);
    EXPECT_EQ(player->GetComponentInChildren<Gun>(true), gun);
    EXPECT_EQ(hand->GetComponent<Gun>(), gun);
    EXPECT_EQ(&player->GetChild(1), holster.get());
    EXPECT_EQ(player->FindChild("Hand"), hand);
    EXPECT_THROW(player->GetChild(2), std::out_of_range);

    auto probe = holster->AddComponent<Probe>(journal, "probe");
    holster->RemoveComponent(*spare);
    holster->RemoveComponent(*probe);
    EXPECT_EQ(holster->GetComponent<Gun>(), nullptr);
    EXPECT_THAT(holster->GetComponents<Component>(), IsEmpty());
    // Removal calls OnDestroy at once, even for a probe that never started. The frame is 0 because
    // the loop has not run.
    EXPECT_THAT(journal, ElementsAre("probe.OnDestroy@0"));
}

TEST_F(GameObjectTest, HoldingAComponentKeepsItsObjectAlive) {
    auto object = Make("Main Camera");
    std::shared_ptr<Gun> gun = object->AddComponent<Gun>();
    std::weak_ptr<GameObject> weak = object;
    GameObject::Destroy(*object);
    object.reset();
    loop().RunFrame();

    // The gun is now the last strong reference the test holds, so the component pointer must keep
    // its whole object alive. Releasing it frees the object.
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(gun->GetGameObject().Name(), "Main Camera");
    gun.reset();
    EXPECT_TRUE(weak.expired());
}

class Faulty : public Component {
protected:
    void Update() override { throw std::runtime_error("no barrel template"); }
};

TEST_F(GameObjectTest, AFailingComponentIsLoggedAndTheRestRunsOn) {
    auto controller = Make("GameController");
    controller->AddComponent<Faulty>();
    auto probe = controller->AddComponent<Probe>(journal, "probe");
    // Faulty throws in both frames and comes before the probe, which must still get its two
    // updates.
    RunSeconds(2.0 / 60);

    EXPECT_EQ(probe->updates, 2);
    EXPECT_TRUE(LogContains("Update of a component of \"GameController\" failed: no barrel template"));
}

}  // namespace
}  // namespace Torvane::Engine
