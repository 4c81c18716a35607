/*
 * Narrows the frame's optional reply to a bool or an integer, so that a failed call and an absent
 * value both come out as false or 0.
 */
#include "src/data/ApiResult.h"

namespace Torvane::Data {

const ApiResult::Json* ApiResult::DataObject(const Json& reply) {
    if (Model::Detail::FindMember(reply, "data") == nullptr) {
        return nullptr;
    }
    return &Model::Detail::ObjectMember(reply, "data");
}

Engine::Task<bool> ApiResult::Flag(Engine::Task<Reply> call) {
    const Reply reply = co_await call;
    if (!reply) {
        co_return false;
    }
    const Json* error = Model::Detail::FindMember(*reply, "error");
    // The number test comes first, so an "error" holding the text "0" gives false.
    co_return error != nullptr && error->is_number() && *error == 0;
}

Engine::Task<std::int32_t> ApiResult::Number(Engine::Task<Reply> call, std::string member) {
    const Reply reply = co_await call;
    // `data` points into `reply`, which the coroutine keeps alive until the read is done.
    const Json* data = reply ? DataObject(*reply) : nullptr;
    if (data == nullptr || Model::Detail::FindMember(*data, member) == nullptr) {
        co_return 0;
    }
    try {
        co_return Model::ReadInt(*data, member);
    } catch (const Model::FormatError& error) {
        throw error.Within("data");
    }
}

}  // namespace Torvane::Data
