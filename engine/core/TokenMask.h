#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Torvane::Engine {

// What every logged "token" member shows instead of its value.
inline constexpr std::string_view kTokenMask = "***";

// Replaces the value of each member that holds a credential ("token" and "id_token"), at any
// depth, with the mask.
nlohmann::ordered_json MaskTokens(nlohmann::ordered_json value);

// The same for a JSON text about to be logged; indentation is kept as `indent` (-1: compact).
// A text that cannot be read as JSON (or nests too deep) has every `"token": "..."` (or "id_token")
// pair masked where it stands, an unfinished value to the end of the text.
std::string MaskTokensInText(std::string_view text, int indent = 2);

}  // namespace Torvane::Engine
