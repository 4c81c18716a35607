/*
 * Finds and parses the settings file under TORVANE_ASSETS_DIR. A file that cannot be opened throws
 * with its path, and malformed JSON throws from the parser.
 */
#include "tests/support/ShippedSettings.h"

#include <fstream>
#include <stdexcept>

namespace Torvane::Testing {

std::string ShippedSettingsFile() { return std::string(TORVANE_ASSETS_DIR) + "/devserver/settings.json"; }

nlohmann::ordered_json ShippedDocument() {
    std::ifstream in(ShippedSettingsFile());
    if (!in) {
        throw std::runtime_error("cannot read the shipped settings file " + ShippedSettingsFile());
    }
    return nlohmann::ordered_json::parse(in);
}

}  // namespace Torvane::Testing
