/*
 * Appends each share to a list and answers Shared with a fixed target, without awaiting anything.
 */
#include "platform/RecordingShareSheet.h"

namespace Torvane::Platform {

Engine::Task<ShareResult> RecordingShareSheet::Share(std::string subject, std::string text) {
    _shared.push_back({std::move(subject), std::move(text)});
    co_return ShareResult{ShareStatus::Shared, std::string(kTarget)};
}

}  // namespace Torvane::Platform
