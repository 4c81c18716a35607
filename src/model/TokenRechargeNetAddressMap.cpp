/*
 * Reads the usdt rate and the deposit addresses of each token. Both readers throw a FormatError on
 * input they cannot accept, so no half-filled record results.
 */
#include "src/model/TokenRechargeNetAddressMap.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Torvane::Model {
namespace {

// The rate is read as a 32-bit integer: a fractional number goes to the nearest whole one.
float ReadUsdtTicketRate(const Json& json) {
    constexpr std::string_view kName = "usdt_ticket_rate";
    const Json* member = Detail::FindMember(json, kName);
    // Only a number with a fraction or exponent is rounded below; an integer, a missing member or
    // another type is left to ReadInt.
    if (member == nullptr || !member->is_number_float()) {
        return static_cast<float>(ReadInt(json, kName));
    }
    // In the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(member->get<double>());
    using Limits = std::numeric_limits<std::int32_t>;
    // The range is checked after rounding: 2147483647.4 passes as 2147483647, while 2147483647.5
    // becomes 2147483648 and is refused.
    if (!std::isfinite(rounded) || rounded < Limits::min() || rounded > Limits::max()) {
        throw FormatError(std::string(kName), "a 32-bit integer", "the number " + member->dump() + ", out of range");
    }
    // A float holds every whole number exactly only up to 16777216; a larger rate may shift to a
    // neighbouring value.
    return static_cast<float>(rounded);
}

std::map<std::string, std::vector<TokenRechargeNetAddress>> ReadDepositAddresses(const Json& json) {
    constexpr std::string_view kName = "recharge_address_map";
    const Json& tokens = Detail::ObjectMember(json, kName);
    std::map<std::string, std::vector<TokenRechargeNetAddress>> map;
    for (const auto& entry : tokens.items()) {
        try {
            map.emplace(entry.key(), ReadRecords<TokenRechargeNetAddress>(tokens, entry.key()));
        } catch (const FormatError& error) {
            // The failed read saw only the inner object, so the name of the member around it is
            // supplied here.
            throw error.Within(kName);
        }
    }
    return map;
}

}  // namespace

TokenRechargeNetAddressMap::TokenRechargeNetAddressMap(const Json& json)
    : UsdtTicketRate(ReadUsdtTicketRate(json)), RechargeAddressMap(ReadDepositAddresses(json)) {}

}  // namespace Torvane::Model
