/*
 * Maps each status to its enumerator's name; a value outside the enum falls through to "Unknown".
 */
#include "platform/ShareSheet.h"

namespace Torvane::Platform {

std::string_view ShareStatusName(ShareStatus status) {
    switch (status) {
        case ShareStatus::Unknown: return "Unknown";
        case ShareStatus::Shared: return "Shared";
        case ShareStatus::NotShared: return "NotShared";
    }
    return "Unknown";
}

}  // namespace Torvane::Platform
