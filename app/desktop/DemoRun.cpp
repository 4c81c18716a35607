/*
 * Plays a list of driver commands through one Driver, reporting progress around each step. The
 * first step that yields an exit code ends the run, even when that code is 0.
 */
#include "app/desktop/DemoRun.h"

#include "app/driver/Driver.h"

#include <ostream>
#include <string>

namespace Torvane::App::Desktop {

DemoRun::DemoRun(std::filesystem::path screenshotDirectory, std::ostream& out)
    : _screenshots(std::move(screenshotDirectory)), _out(out) {}

int DemoRun::Run(const std::vector<Driver::DriverCommand>& steps) {
    Driver::Driver driver(_out);
    const auto count = std::to_string(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // A copy, because a screenshot's path may be rewritten while the caller's list is const.
        // With directory /data/demo, "a.png" becomes "/data/demo/a.png"; an absolute path stays as
        // it is.
        Driver::DriverCommand step = steps[i];
        _out << "demo: step " << i + 1 << " of " << count << ": " << step.source << std::endl;
        const bool screenshot = step.kind == Driver::DriverCommand::Kind::Screenshot;
        if (screenshot && std::filesystem::path(step.text).is_relative()) {
            step.text = std::filesystem::absolute(_screenshots / step.text).string();
        }
        if (const auto exitCode = driver.Execute(step)) {
            _out << "demo: ended at step " << i + 1 << " with exit code " << *exitCode << std::endl;
            return *exitCode;
        }
        if (screenshot) {
            _out << "demo: screenshot " << step.text << std::endl;
        }
    }
    _out << "demo: done, every step passed" << std::endl;
    return 0;
}

}  // namespace Torvane::App::Desktop
