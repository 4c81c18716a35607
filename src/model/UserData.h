#pragma once

#include "src/model/JsonReader.h"
#include "src/model/UserAsset.h"
#include "src/model/UserDetail.h"

#include <map>
#include <optional>
#include <string>

namespace Torvane::Model {

// The signed-in user's account: who they are, their balances, their own invitation code and the
// withdrawal addresses they saved.
struct UserData {
    explicit UserData(const Json& json);

    Model::UserDetail UserDetail;
    Model::UserAsset UserAsset;
    std::optional<std::string> InviteCode;
    // Chain network name to the withdrawal address saved for it; nothing when the server sends
    // null. A network whose address is null has none saved and is left out.
    std::optional<std::map<std::string, std::string>> AddressMap;
};

}  // namespace Torvane::Model
