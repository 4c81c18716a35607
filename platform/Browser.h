#pragma once

#include "engine/core/ScopedInstance.h"

#include <string>
#include <string_view>

namespace Torvane::Platform {

// The system browser, for web pages: the terms, the privacy policy, a new version's page. The
// program installs one: the desktop's, or a recorder headless.
class Browser : public Engine::ScopedInstance<Browser> {
public:
    static constexpr const char* kKindName = "Browser";

    virtual ~Browser() = default;

    // Opens an http or https address. The addresses come from settings and from the server, so
    // anything else (a local file, another program's scheme, an option for the opener) is refused
    // and logged. Returns whether the page was handed to the browser.
    bool Open(std::string_view address);

    // "http" or "https", "://", a host, and no spaces or control characters.
    static bool IsWebAddress(std::string_view address);

protected:
    // Shows a checked address; logs why and returns false when the system cannot.
    virtual bool Show(const std::string& address) = 0;
};

}  // namespace Torvane::Platform
