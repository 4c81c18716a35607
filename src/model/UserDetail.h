#pragma once

#include "src/model/JsonReader.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Torvane::Model {

// A user as the account, the rankings and the commission records show them.
struct UserDetail {
    explicit UserDetail(const Json& json);

    // Address of the avatar picture.
    std::optional<std::string> Avatar;
    std::optional<std::string> Nickname;
    std::int32_t ID;
};

}  // namespace Torvane::Model
