#pragma once

#include "platform/ShareSheet.h"

#include <string>
#include <vector>

namespace Torvane::Platform {

// The share sheet of headless runs and tests: keeps what was shared, for the driver, and reports
// every share as done.
class RecordingShareSheet final : public ShareSheet {
public:
    static constexpr std::string_view kTarget = "recorder";

    struct SharedText {
        std::string subject;
        std::string text;

        bool operator==(const SharedText&) const = default;
    };

    Engine::Task<ShareResult> Share(std::string subject, std::string text) override;

    // Oldest first.
    const std::vector<SharedText>& SharedTexts() const { return _shared; }

private:
    std::vector<SharedText> _shared;
};

}  // namespace Torvane::Platform
