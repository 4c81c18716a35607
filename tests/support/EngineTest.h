#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Torvane::Testing {

// A fresh engine loop on a virtual clock at 60 frames a second, starting at a fixed Unix time.
// The log is kept in memory (not echoed) so a test can read what was written. A test whose log
// says that a screen is missing (a button that leads nowhere) fails, unless it expects that.
class EngineTest : public ::testing::Test {
public:
    static constexpr std::int64_t kStartUnixSeconds = 1'700'000'000;

protected:
    EngineTest();
    ~EngineTest() override;

    Engine::Loop& loop() { return *_loop; }
    // Runs frames for `seconds` of real engine time (60 frames per second).
    void RunSeconds(double seconds);
    // Moves the engine time on by `seconds` without running the frames between, then runs one
    // frame (1/60 s more), in which the timers that fell due meanwhile run. For a test that waits
    // hours.
    void LeapSeconds(double seconds);
    // Runs the loop until the task is done (at most `seconds` of engine time) and gives its result
    // (a task that did not finish throws).
    template <class Task>
    decltype(auto) Await(Task& task, double seconds = 120) {
        _loop->RunUntil([&] { return task.IsDone(); }, seconds);
        return task.Result();
    }
    // Lines written to the log since the test started.
    std::vector<std::string> LogLines() const;
    bool LogContains(const std::string& fragment) const;
    // For a test about what happens when a screen is missing: its warnings then fail nothing.
    void ExpectMissingScreens() { _missingScreensExpected = true; }

private:
    std::unique_ptr<Engine::Loop> _loop;
    int _missingScreenSink = 0;
    std::vector<std::string> _missingScreens;
    bool _missingScreensExpected = false;
};

}  // namespace Torvane::Testing
