/*
 * Checks that OneAtATime drops work asked for while other work is running, and that work which
 * ends, even by throwing, makes room for the next.
 */
#include "engine/core/Awaitables.h"
#include "src/ui/OneAtATime.h"
#include "tests/support/EngineTest.h"

#include <stdexcept>

namespace Torvane::UI {
namespace {

using Testing::EngineTest;

class OneAtATimeTest : public EngineTest {};

TEST_F(OneAtATimeTest, WorkAskedForWhileOneRunsIsDroppedAndAFailedOneFreesTheNext) {
    OneAtATime calls;
    int started = 0;
    auto slowCall = [&]() -> Engine::Task<void> {
        ++started;
        co_await Engine::NextFrame();
    };
    auto first = calls.Run(slowCall);
    auto second = calls.Run(slowCall);
    // The dropped call is done before any frame has run, while the first still waits for its
    // frame.
    EXPECT_TRUE(second.IsDone());
    loop().RunFrame();
    EXPECT_TRUE(first.IsDone());
    EXPECT_EQ(started, 1);

    auto failing = calls.Run([&]() -> Engine::Task<void> {
        co_await Engine::NextFrame();
        throw std::runtime_error("server went away");
    });
    loop().RunFrame();
    EXPECT_TRUE(failing.IsDone());
    // The failing work does not touch `started`, so the rise from 1 to 2 below comes from this
    // call alone.
    auto after = calls.Run(slowCall);
    loop().RunFrame();
    EXPECT_EQ(started, 2);
}

}  // namespace
}  // namespace Torvane::UI
