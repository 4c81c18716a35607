#pragma once

#include "platform/Clipboard.h"

namespace Torvane::App::Desktop {

// The desktop's clipboard, through SDL; it needs SDL's video, which the window starts.
class SdlClipboard final : public Platform::Clipboard {
public:
    void SetText(std::string_view text) override;
    std::string GetText() const override;
};

}  // namespace Torvane::App::Desktop
