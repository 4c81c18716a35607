/*
 * Checks coroutine tasks on the frame loop. A Task starts at once, runs to its first suspension
 * and is resumed by later frames or by a Completion. Its frame belongs to the Task object until
 * Detach hands it over, optionally tied to a cancel token. Several tests hold a shared_ptr in the
 * coroutine frame, so the use count shows whether the frame was freed.
 */
#include "engine/core/Awaitables.h"
#include "engine/core/CancelToken.h"
#include "engine/core/Completion.h"
#include "engine/core/Task.h"
#include "tests/support/EngineTest.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Torvane::Engine {
namespace {

using Testing::EngineTest;

class TaskTest : public EngineTest {};

Task<int> ValueAfter(double seconds, int value) {
    co_await Delay(seconds);
    co_return value;
}

Task<void> Record(std::vector<std::string>& steps) {
    steps.push_back("started");
    co_await NextFrame();
    steps.push_back("resumed");
}

TEST_F(TaskTest, StartsAtOnceAndRunsUntilItsFirstSuspension) {
    std::vector<std::string> steps;
    Task<void> task = Record(steps);
    EXPECT_EQ(steps, std::vector<std::string>{"started"});
    EXPECT_FALSE(task.IsDone());

    loop().RunFrame();

    EXPECT_EQ(steps, (std::vector<std::string>{"started", "resumed"}));
    EXPECT_TRUE(task.IsDone());
}

TEST_F(TaskTest, AwaitedResultsAndErrorsReachTheAwaiter) {
    // The closure is a temporary that is gone after this statement, while the coroutine lives on.
    // It therefore captures nothing; the lambdas below receive what they need as parameters, which
    // are stored in the coroutine frame.
    auto sum = []() -> Task<int> {
        const int first = co_await ValueAfter(0.5, 2);
        const int second = co_await ValueAfter(0.5, 3);
        co_return first + second;
    }();
    auto failing = []() -> Task<std::string> {
        co_await Delay(0.1);
        throw std::runtime_error("server went away");
    }();
    auto catcher = [](Task<std::string> inner) -> Task<std::string> {
        try {
            co_return co_await inner;
        } catch (const std::runtime_error& error) {
            co_return std::string("caught: ") + error.what();
        }
    }(std::move(failing));

    RunSeconds(0.5);
    // The first wait is over, but the second started only then, so the sum needs the full second.
    EXPECT_FALSE(sum.IsDone());
    RunSeconds(0.5);

    ASSERT_TRUE(sum.IsDone());
    EXPECT_EQ(sum.Result(), 5);
    ASSERT_TRUE(catcher.IsDone());
    EXPECT_EQ(catcher.Result(), "caught: server went away");
}

TEST_F(TaskTest, ErrorEscapingADetachedTaskIsLogged) {
    // With no awaiter to receive the error, the log is the only place where it can show.
    []() -> Task<void> {
        co_await Delay(0.1);
        throw std::runtime_error("nobody waits for this");
    }()
                .Detach();

    RunSeconds(0.2);

    EXPECT_TRUE(LogContains("unhandled error in a detached task: nobody waits for this"));
}

TEST_F(TaskTest, WhenAllWaitsForTasksRunningSideBySide) {
    std::vector<Task<int>> tasks;
    tasks.push_back(ValueAfter(0.3, 1));
    tasks.push_back(ValueAfter(0.1, 2));
    tasks.push_back(ValueAfter(0.2, 3));
    auto all = WhenAll(std::move(tasks));

    RunSeconds(0.3);

    ASSERT_TRUE(all.IsDone());
    // The tasks finish in the order 2, 3, 1, yet results keep the order given. All are done after
    // 0.3 seconds, the longest wait, not after the sum of 0.6.
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));
}

TEST_F(TaskTest, RealDelayRunsOnWhileTheGameIsPaused) {
    bool scaledDone = false;
    bool realDone = false;
    [](bool& done) -> Task<void> {
        co_await Delay(0.5);
        done = true;
    }(scaledDone)
                          .Detach();
    [](bool& done) -> Task<void> {
        co_await RealDelay(0.5);
        done = true;
    }(realDone)
                          .Detach();

    loop().GetTime().SetTimeScale(0);
    RunSeconds(1.0);

    EXPECT_TRUE(realDone);
    EXPECT_FALSE(scaledDone);
    loop().GetTime().SetTimeScale(1);  // let the scaled one finish so nothing is left hanging
    RunSeconds(0.5);
    EXPECT_TRUE(scaledDone);
}

// An object that owns timed work, as a screen owns its countdown.
struct Owner {
    CancelSource lifetime;
    int ticks = 0;
};

// Never ends by itself, so it has to be destroyed while suspended. The owner is taken by value,
// which keeps it alive for as long as the coroutine frame exists.
Task<void> CountDown(std::shared_ptr<Owner> owner) {
    for (;;) {
        co_await Delay(1.0);
        ++owner->ticks;
    }
}

Task<void> Watch(std::shared_ptr<Owner> owner, int& seen) {
    co_await Delay(3.0);
    seen = owner->ticks;  // still valid memory although its owner was destroyed
}

TEST_F(TaskTest, TaskOwnedByADestroyedObjectNeverResumesWhileOthersStillUseItsMemory) {
    auto owner = std::make_shared<Owner>();
    std::weak_ptr<Owner> watched = owner;
    // Cancelling the token stops the countdown even though the coroutine itself holds a reference
    // to its owner.
    CountDown(owner).Detach(owner->lifetime.Token());
    int seen = -1;
    // Detached without a token, so it outlives the cancelling and keeps the object's memory in use
    // until second 3.
    Watch(owner, seen).Detach();

    RunSeconds(2.0);
    EXPECT_EQ(owner->ticks, 2);
    owner->lifetime.Cancel();  // destroyed
    owner.reset();
    RunSeconds(2.0);

    // Ticks came at seconds 1 and 2; a tick at second 3 would mean that the cancelled countdown
    // was resumed.
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(watched.expired());  // the abandoned countdown let go of it too
}

Task<void> OuterStep(std::shared_ptr<Owner> owner) {
    co_await CountDown(owner);  // the inner loop has no owner of its own
}

TEST_F(TaskTest, OwnerOfTheAwaitingTaskAlsoStopsWhatItAwaits) {
    auto owner = std::make_shared<Owner>();
    // Only the outer task is given the token, and the countdown it awaits must stop with it.
    OuterStep(owner).Detach(owner->lifetime.Token());
    RunSeconds(1.0);
    owner->lifetime.Cancel();
    RunSeconds(3.0);

    EXPECT_EQ(owner->ticks, 1);
    // Only the test's own reference remains, so the frames of both coroutines were destroyed.
    EXPECT_EQ(owner.use_count(), 1);
}

TEST_F(TaskTest, DroppingAnUnfinishedTaskDestroysItWhereItStands) {
    auto owner = std::make_shared<Owner>();
    {
        // Not detached, so leaving this block destroys the task in the middle of its second wait.
        Task<void> dropped = CountDown(owner);
        RunSeconds(1.0);
    }
    RunSeconds(2.0);

    EXPECT_EQ(owner->ticks, 1);
    EXPECT_EQ(owner.use_count(), 1);
}

TEST_F(TaskTest, CompletionFromAnotherThreadResumesOnTheMainThread) {
    // Copies refer to the same pending result: one goes into the coroutine, another into the
    // worker thread.
    Completion<int> reply;
    std::thread::id resumedOn;
    auto waiter = [](Completion<int> completion, std::thread::id& thread) -> Task<int> {
        const int value = co_await completion;
        thread = std::this_thread::get_id();
        co_return value;
    }(reply, resumedOn);

    std::thread worker([reply] { reply.SetResult(42); });
    worker.join();
    // The result is already set, but the waiter is not resumed on the worker; it waits for the
    // main thread's next frame.
    EXPECT_FALSE(waiter.IsDone());
    // Setting a second result reports false and leaves 42 in place.
    EXPECT_FALSE(reply.SetResult(7));  // the first result wins

    loop().RunFrame();

    ASSERT_TRUE(waiter.IsDone());
    EXPECT_EQ(waiter.Result(), 42);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(TaskTest, CompletionErrorReachesTheAwaiter) {
    Completion<void> done;
    auto waiter = [](Completion<void> completion) -> Task<void> { co_await completion; }(done);

    // Set on the main thread, so the waiter is resumed within this call and is done without a
    // frame being run.
    done.SetError(std::make_exception_ptr(std::runtime_error("sign-in cancelled")));

    ASSERT_TRUE(waiter.IsDone());
    EXPECT_THROW(waiter.Result(), std::runtime_error);
}

TEST_F(TaskTest, DetachedTasksStillWaitingAtTheEndAreFreedWithoutResuming) {
    auto owner = std::make_shared<Owner>();
    CountDown(owner).Detach();
    RunSeconds(1.5);

    // No token can reach this countdown, so this call is what frees it. Of the 3.5 seconds run,
    // only the tick at second 1 is counted.
    DestroyDetachedTasks();
    RunSeconds(2.0);

    EXPECT_EQ(owner->ticks, 1);
    EXPECT_EQ(owner.use_count(), 1);
}

}  // namespace
}  // namespace Torvane::Engine
