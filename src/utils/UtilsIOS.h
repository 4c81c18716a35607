#pragma once

namespace Torvane::Utils {

// Hooks that only an iPhone build fills in.
class UtilsIOS {
public:
    UtilsIOS() = delete;

    // Where an iPhone build asks for the advertising-tracking permission; other platforms have
    // no such permission, so there is nothing to ask.
    static void CheckTrackingAuthorization();
};

}  // namespace Torvane::Utils
