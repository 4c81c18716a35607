#pragma once

#include "app/driver/DriverCommand.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <vector>

namespace Torvane::App::Driver {

// Runs driver commands against the running game: it advances the loop frame by frame (time passes
// only through the loop), finds elements in the current scene and acts on them as a finger would.
class Driver {
public:
    explicit Driver(std::ostream& out);

    // Runs one command. Returns the run's exit code when the run ends here (a failed check: 1,
    // quit: its code), nothing when it goes on.
    std::optional<int> Execute(const DriverCommand& command);

    // A whole script; 0 when every command succeeded.
    int Run(const std::vector<DriverCommand>& commands);
    // Commands from `in`, one a line, until its end or quit; a malformed line ends the run with 2.
    int Run(std::istream& in);

private:
    bool Holds(const DriverCommand& command, std::string& seen) const;
    std::optional<int> Fail(const DriverCommand& command, const std::string& what);
    std::optional<int> WaitFor(const DriverCommand& command);
    std::optional<int> Tap(const DriverCommand& command);
    std::optional<int> Drag(const DriverCommand& command);
    std::optional<int> SetValue(const DriverCommand& command);
    std::optional<int> WaitUntil(const DriverCommand& command, const std::function<bool()>& done,
                                 const std::string& what);
    std::optional<int> SwitchLanguage(const DriverCommand& command);
    void PrintRequests(int count);

    std::ostream& _out;
};

}  // namespace Torvane::App::Driver
