#pragma once

#include <optional>

namespace Torvane::Data {

// The build's one switch: a development build talks to the development server, sends the request
// parameters in the clear beside "enc", accepts plain replies and writes the log.
class GameConfig {
public:
    GameConfig() = delete;

    // From the `debug` setting, read on first use and fixed for the rest of the process.
    static bool IsDebug();

    // Test fixtures only: the next IsDebug reads the setting again.
    static void ResetForTests() { _isDebug.reset(); }

private:
    static inline std::optional<bool> _isDebug;
};

}  // namespace Torvane::Data
