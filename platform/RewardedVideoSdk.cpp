/*
 * Reads the impression's "id"; one that is missing or not a string gives an empty text.
 */
#include "platform/RewardedVideoSdk.h"

namespace Torvane::Platform {

std::string AdEvent::ImpressionId() const {
    const auto id = impression.find("id");
    return id != impression.end() && id->is_string() ? id->get<std::string>() : std::string();
}

}  // namespace Torvane::Platform
