#pragma once

#include "src/ui/frame/ScreenOpener.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Torvane::UI {

// The overlay screens the pages open by name. Each screen registers its class under its view key
// at start-up, beside the scenes; Open then makes it over the current scene with the frame's
// opener, on an object named after it so that the tutorial finds it. A screen that is not built
// yet (no class registered, or no view file) is logged as missing and nothing opens.
class ScreenCatalog {
public:
    ScreenCatalog() = delete;

    template <class T>
    static void Register(const std::string& name) {
        Openers()[name] = [name] { ScreenOpener::Open<T>(name); };
    }
    // Returns whether the screen opened.
    static bool Open(const std::string& name);

private:
    static std::map<std::string, std::function<void()>, std::less<>>& Openers();
};

}  // namespace Torvane::UI
