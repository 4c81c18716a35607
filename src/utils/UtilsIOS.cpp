/*
 * Supplies an empty body for the tracking hook, so calling it has no effect.
 */
#include "src/utils/UtilsIOS.h"

namespace Torvane::Utils {

void UtilsIOS::CheckTrackingAuthorization() {}

}  // namespace Torvane::Utils
