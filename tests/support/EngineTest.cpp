#include "tests/support/EngineTest.h"

#include <algorithm>
#include <cmath>

namespace Torvane::Testing {

EngineTest::EngineTest()
    : _loop(std::make_unique<Engine::Loop>(
          std::make_unique<Engine::VirtualClock>(Engine::VirtualClock::kDefaultFps, kStartUnixSeconds * 1'000'000))) {
    Engine::Log::SetEnabled(true);
    Engine::Log::SetEchoToStderr(false);
    Engine::Log::ClearHistory();
}

EngineTest::~EngineTest() {
    _loop.reset();
    Engine::Log::SetEchoToStderr(true);
}

void EngineTest::RunSeconds(double seconds) {
    _loop->RunFrames(static_cast<int>(std::lround(seconds * Engine::VirtualClock::kDefaultFps)));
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
