#pragma once

#include "platform/Browser.h"

namespace Torvane::App::Desktop {

// The desktop's browser: SDL hands the address to the system's opener (xdg-open on Linux).
class SdlBrowser final : public Platform::Browser {
protected:
    bool Show(const std::string& address) override;
};

}  // namespace Torvane::App::Desktop
