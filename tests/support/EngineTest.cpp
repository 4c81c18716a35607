/*
 * Gives a test its own loop and a cleared log, and turns missing-screen warnings into failures
 * when the test ends. A log sink collects those warnings while the test runs, and the destructor
 * reports them unless the test said it expects them.
 */
#include "tests/support/EngineTest.h"

#include <algorithm>
#include <cmath>

namespace Torvane::Testing {
namespace {

// What the screen catalogue warns when a page opens a screen that is not there.
bool IsMissingScreen(const Engine::LogLine& line) {
    return line.level == Engine::LogLevel::Warning && line.text.starts_with("the screen ") &&
           line.text.find(" is missing: ") != std::string::npos;
}

}  // namespace

// The clock takes its start in microseconds, hence the factor of 1,000,000.
EngineTest::EngineTest()
    : _loop(std::make_unique<Engine::Loop>(
          std::make_unique<Engine::VirtualClock>(Engine::VirtualClock::kDefaultFps, kStartUnixSeconds * 1'000'000))) {
    Engine::Log::SetEnabled(true);
    Engine::Log::SetEchoToStderr(false);
    // The log is shared by the whole process, so lines of earlier tests are dropped here.
    Engine::Log::ClearHistory();
    _missingScreenSink = Engine::Log::AddSink([this](const Engine::LogLine& line) {
        if (IsMissingScreen(line)) {
            _missingScreens.push_back(line.text);
        }
    });
}

EngineTest::~EngineTest() {
    // The loop goes first, while the sink still listens, so warnings from its teardown count too.
    // The sink captures `this` and must be removed before the members go.
    _loop.reset();
    Engine::Log::RemoveSink(_missingScreenSink);
    Engine::Log::SetEchoToStderr(true);
    if (!_missingScreensExpected) {
        for (const auto& missing : _missingScreens) {
            ADD_FAILURE() << "a button led nowhere: " << missing;
        }
    }
}

void EngineTest::RunSeconds(double seconds) {
    // Rounds to whole frames: 0.5 seconds run 30.
    _loop->RunFrames(static_cast<int>(std::lround(seconds * Engine::VirtualClock::kDefaultFps)));
}

void EngineTest::LeapSeconds(double seconds) {
    _loop->Leap(seconds);
    _loop->RunFrame();
}

std::vector<std::string> EngineTest::LogLines() const {
    std::vector<std::string> lines;
    for (const auto& line : Engine::Log::Recent(100000)) {
        lines.push_back(line.text);
    }
    return lines;
}

bool EngineTest::LogContains(const std::string& fragment) const {
    const auto lines = LogLines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

}  // namespace Torvane::Testing
