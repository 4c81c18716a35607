/*
 * Reads a user's optional avatar and nickname and a 32-bit id from JSON.
 */
#include "src/model/UserDetail.h"

namespace Torvane::Model {

UserDetail::UserDetail(const Json& json)
    : Avatar(ReadText(json, "avatar")), Nickname(ReadText(json, "nickname")), ID(ReadInt(json, "id")) {}

}  // namespace Torvane::Model
