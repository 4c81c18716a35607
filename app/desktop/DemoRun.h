#pragma once

#include "app/driver/DriverCommand.h"

#include <filesystem>
#include <iosfwd>
#include <string_view>
#include <vector>

namespace Torvane::App::Desktop {

// The demo a machine without a display runs: the bundled driver script, played headless against
// the embedded dev server. Each step is printed before it runs, and each screenshot's file once
// written; screenshots named by a relative path go into the demo's own directory.
class DemoRun {
public:
    // The bundled script, inside the assets directory.
    static constexpr std::string_view kScript = "demo/demo.txt";

    DemoRun(std::filesystem::path screenshotDirectory, std::ostream& out);

    // 0 when every step passed, else the exit code of the step that ended the run.
    int Run(const std::vector<Driver::DriverCommand>& steps);

private:
    std::filesystem::path _screenshots;
    std::ostream& _out;
};

}  // namespace Torvane::App::Desktop
