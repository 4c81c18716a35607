/*
 * Builds the error for RequiredPart in one plain function shared by its instantiations, which
 * keeps the message text out of the header.
 */
#include "src/ui/custom_controls/TemplateParts.h"

#include <stdexcept>
#include <string>

namespace Torvane::UI::CustomControls {

void ThrowMissingPart(std::string_view templateKey, std::string_view type, std::string_view name) {
    throw std::runtime_error("a clone of the element template '" + std::string(templateKey) + "' needs the " +
                             std::string(type) + " '" + std::string(name) + "'");
}

}  // namespace Torvane::UI::CustomControls
