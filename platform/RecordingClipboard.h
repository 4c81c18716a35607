#pragma once

#include "platform/Clipboard.h"

#include <string>
#include <string_view>

namespace Torvane::Platform {

// The clipboard of headless runs and tests: a text of its own that the driver can read.
class RecordingClipboard final : public Clipboard {
public:
    void SetText(std::string_view text) override { _text = text; }
    std::string GetText() const override { return _text; }

    // Empty until something is copied.
    const std::string& LastCopiedText() const { return _text; }

private:
    std::string _text;
};

}  // namespace Torvane::Platform
