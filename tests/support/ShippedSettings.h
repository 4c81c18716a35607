#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Torvane::Testing {

// The dev server's settings file as the project ships it.
std::string ShippedSettingsFile();
// Its document, read afresh on each call so a test may change its copy.
nlohmann::ordered_json ShippedDocument();

}  // namespace Torvane::Testing
