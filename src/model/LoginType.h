#pragma once

#include <cstdint>

namespace Torvane::Model {

// How a player signs in on the login page.
enum class LoginType : std::int32_t {
    Google = 0,
    Apple = 1,
    Guest = 2,
};

}  // namespace Torvane::Model
