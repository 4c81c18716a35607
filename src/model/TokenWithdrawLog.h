#pragma once

#include "src/model/JsonReader.h"
#include "src/model/TokenWithdrawStatus.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Torvane::Model {

// One withdrawal of the log.
struct TokenWithdrawLog {
    explicit TokenWithdrawLog(const Json& json);

    // The row's key, which the next page sends back as "last_id".
    std::int32_t ID;
    std::optional<std::string> Symbol;
    // The destination address.
    std::optional<std::string> Address;
    // The amount as the server writes it; a number arrives as its decimal text.
    std::optional<std::string> Amount;
    // The payout's transaction hash; empty until it is paid.
    std::optional<std::string> TxHash;
    // A TokenWithdrawStatus value.
    std::int32_t Status;
    // Why the withdrawal failed.
    std::optional<std::string> Reason;
    // Unix time in seconds.
    std::int64_t CreateAt;
};

}  // namespace Torvane::Model
