#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace Torvane::UI::CustomControls {

class SettleAlert;

// What the settlement dialog shows and whom its buttons tell; callers name the fields they set.
struct SettleAlertData {
    using ClickCallback = std::function<void(SettleAlert& alert)>;
    // Token amounts by symbol, in the order they were collected.
    using TokenAmounts = nlohmann::ordered_map<std::string, float>;

    std::int32_t Coin = 0;
    // Empty: the token area is hidden.
    TokenAmounts Tokens{};
    bool ShowWatchButton = false;
    // Absent callbacks make their buttons do nothing.
    ClickCallback WatchCallback{};
    ClickCallback OkCallback{};
};

}  // namespace Torvane::UI::CustomControls
