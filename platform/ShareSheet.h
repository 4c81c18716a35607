#pragma once

#include "engine/core/ScopedInstance.h"
#include "engine/core/Task.h"

#include <string>
#include <string_view>

namespace Torvane::Platform {

enum class ShareStatus { Unknown, Shared, NotShared };

// "Unknown", "Shared", "NotShared".
std::string_view ShareStatusName(ShareStatus status);

// What the share sheet reports back: whether the text went out, and the app the player chose
// (empty when the system does not say).
struct ShareResult {
    ShareStatus status = ShareStatus::Unknown;
    std::string target;

    bool operator==(const ShareResult&) const = default;
};

// The platform's share sheet (the invitation text). The program installs one: the desktop's, or a
// recorder headless.
class ShareSheet : public Engine::ScopedInstance<ShareSheet> {
public:
    static constexpr const char* kKindName = "ShareSheet";

    virtual ~ShareSheet() = default;

    // Offers `text` to the player's apps, `subject` as its title where an app has one (mail).
    virtual Engine::Task<ShareResult> Share(std::string subject, std::string text) = 0;
};

}  // namespace Torvane::Platform
