#pragma once

#include "src/model/JsonReader.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Torvane::Model {

// One withdrawal option: a fixed amount of a token for a price in diamonds, a few times a day.
struct WithdrawConfigItem {
    explicit WithdrawConfigItem(const Json& json);

    // The amount of the token paid out.
    float Balance;
    // Withdrawals allowed per day.
    std::int32_t DayTimes;
    // The price in diamonds.
    std::int32_t Diamond;
    std::int32_t Disable;
    // The option's key, which a withdrawal sends as "index".
    std::int32_t ID;
    // The token the option belongs to.
    std::optional<std::string> Symbol;
    // Withdrawals made today.
    std::int32_t TodayTimes;
    std::optional<std::string> TokenSymbol;
};

}  // namespace Torvane::Model
