/*
 * Copies the shared text to the current clipboard, logs only the subject, and reports Shared
 * without waiting for an actual paste.
 */
#include "platform/ClipboardShareSheet.h"

#include "engine/core/Log.h"
#include "platform/Clipboard.h"

namespace Torvane::Platform {

Engine::Task<ShareResult> ClipboardShareSheet::Share(std::string subject, std::string text) {
    Clipboard::Current().SetText(text);
    Engine::Log::Info("share: '" + subject + "' is on the clipboard");
    co_return ShareResult{ShareStatus::Shared, std::string(kTarget)};
}

}  // namespace Torvane::Platform
