/*
 * Assembles the account from the nested "user" and "user_assets" objects, the invitation code and
 * the saved addresses.
 */
#include "src/model/UserData.h"

namespace Torvane::Model {
namespace {

std::optional<std::map<std::string, std::string>> ReadAddressMap(const Json& json) {
    constexpr std::string_view kName = "address_map";
    const Json* member = Detail::FindMember(json, kName);
    // Null must be caught before ObjectMember asks for an object. It differs from an empty object,
    // which gives an empty map; a missing member goes on to ObjectMember.
    if (member != nullptr && member->is_null()) {
        return std::nullopt;
    }
    const Json& addresses = Detail::ObjectMember(json, kName);
    std::map<std::string, std::string> map;
    for (const auto& entry : addresses.items()) {
        try {
            // With {"a": null, "b": "x"} the map gets only the entry for b.
            if (auto address = ReadText(addresses, entry.key())) {
                map.emplace(entry.key(), std::move(*address));
            }
        } catch (const FormatError& error) {
            throw error.Within(kName);
        }
    }
    return map;
}

}  // namespace

// The record types need the Model:: prefix because, inside this class, their bare names mean the
// members.
UserData::UserData(const Json& json)
    : UserDetail(ReadRecord<Model::UserDetail>(json, "user")),
      UserAsset(ReadRecord<Model::UserAsset>(json, "user_assets")),
      InviteCode(ReadText(json, "invite_code")),
      AddressMap(ReadAddressMap(json)) {}

}  // namespace Torvane::Model
