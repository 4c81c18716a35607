#pragma once

#include "platform/ShareSheet.h"

namespace Torvane::Platform {

// The desktop's share sheet: a desktop has no share sheet, so the text goes on the clipboard, to
// be pasted into whatever app the player likes.
class ClipboardShareSheet final : public ShareSheet {
public:
    static constexpr std::string_view kTarget = "clipboard";

    Engine::Task<ShareResult> Share(std::string subject, std::string text) override;
};

}  // namespace Torvane::Platform
