#pragma once

#include "engine/core/ScopedInstance.h"

#include <string>
#include <string_view>

namespace Torvane::Platform {

// The system clipboard (a deposit address to paste elsewhere). The program installs one: the
// desktop's, or a recorder headless.
class Clipboard : public Engine::ScopedInstance<Clipboard> {
public:
    static constexpr const char* kKindName = "Clipboard";

    virtual ~Clipboard() = default;

    virtual void SetText(std::string_view text) = 0;
    // Empty when the clipboard holds no text.
    virtual std::string GetText() const = 0;
};

}  // namespace Torvane::Platform
