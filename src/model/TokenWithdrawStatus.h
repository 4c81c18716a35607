#pragma once

#include <cstdint>

namespace Torvane::Model {

// Where a withdrawal stands: waiting, being paid out, paid, or failed and refunded.
enum class TokenWithdrawStatus : std::int32_t {
    Pending = 0,
    Handling = 1,
    Success = 2,
    Failed = 3,
};

}  // namespace Torvane::Model
