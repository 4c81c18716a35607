/*
 * Holds four 32-bit integers; there is no default constructor, so a new record starts from a JSON
 * object.
 */
#pragma once

#include "src/model/JsonReader.h"

#include <cstdint>

namespace Torvane::Model {

// The player's attributes.
struct PlayerAttr {
    explicit PlayerAttr(const Json& json);

    std::int32_t Chest;
    std::int32_t Damage;
    std::int32_t Rate;
    std::int32_t Token;
};

}  // namespace Torvane::Model
