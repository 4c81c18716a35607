#pragma once

#include "platform/Browser.h"

#include <string>
#include <vector>

namespace Torvane::Platform {

// The browser of headless runs and tests: keeps the addresses it was asked to open, for the driver.
class RecordingBrowser final : public Browser {
public:
    // Oldest first; refused addresses are not among them.
    const std::vector<std::string>& OpenedAddresses() const { return _opened; }

protected:
    bool Show(const std::string& address) override {
        _opened.push_back(address);
        return true;
    }

private:
    std::vector<std::string> _opened;
};

}  // namespace Torvane::Platform
