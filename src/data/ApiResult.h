#pragma once

#include "engine/core/Task.h"
#include "src/data/CachedRecord.h"
#include "src/model/JsonReader.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Torvane::Data {

// The shapes an endpoint operation gives the frame's result. Each takes the frame's running call
// and yields nothing when the call failed. A record that cannot be built from the reply fails the
// operation with Model::FormatError: nothing is stored and no event is raised.
class ApiResult {
public:
    using Json = nlohmann::ordered_json;
    using Reply = std::optional<Json>;

    ApiResult() = delete;

    // The record built from the reply's "data".
    template <class T>
    static Engine::Task<std::optional<T>> Record(Engine::Task<Reply> call) {
        const Reply reply = co_await call;
        if (!reply) {
            co_return std::nullopt;
        }
        co_return Model::ReadRecord<T>(*reply, "data");
    }

    // One record per element of "data"'s array `member`; nothing as well when "data" or the
    // member is absent or the member is no array. A "data" that is no object fails.
    template <class T>
    static Engine::Task<std::optional<std::vector<T>>> List(Engine::Task<Reply> call, std::string member) {
        const Reply reply = co_await call;
        const Json* data = reply ? DataObject(*reply) : nullptr;
        const Json* list = data ? Model::Detail::FindMember(*data, member) : nullptr;
        if (list == nullptr || !list->is_array()) {
            co_return std::nullopt;
        }
        try {
            co_return Model::ReadRecords<T>(*data, member);
        } catch (const Model::FormatError& error) {
            throw error.Within("data");
        }
    }

    // For a reply that may hold a record in "data"'s object `member`: nothing when the call
    // failed; else the record, or nothing inside when "data" or the member is absent or the member
    // is no object. A "data" that is no object fails.
    template <class T>
    static Engine::Task<std::optional<std::optional<T>>> AcceptedMemberRecord(Engine::Task<Reply> call,
                                                                              std::string member) {
        const Reply reply = co_await call;
        if (!reply) {
            co_return std::nullopt;
        }
        const Json* data = DataObject(*reply);
        const Json* object = data ? Model::Detail::FindMember(*data, member) : nullptr;
        if (object == nullptr || !object->is_object()) {
            co_return std::optional<T>();
        }
        co_return Model::Detail::Build<T>(*object, "data." + member);
    }

    // The reply, after the record built from its "data" has been stored in `Owner::Instance()`'s
    // cache and the cache's event raised, before the operation completes.
    // A reply that arrives after the owner forgot the account it was sent for is not stored.
    template <class T, class Owner>
    static Engine::Task<Reply> Stored(Engine::Task<Reply> call, CachedRecord<T> Owner::*cache) {
        const auto account = Owner::Instance().AccountGeneration();
        Reply reply = co_await call;
        if (reply) {
            Store(*reply, cache, account);
        }
        co_return reply;
    }

    // As Stored, but yields the stored record instead of the reply; null for a failed call.
    template <class T, class Owner>
    static Engine::Task<typename CachedRecord<T>::Pointer> StoredRecord(Engine::Task<Reply> call,
                                                                        CachedRecord<T> Owner::*cache) {
        const auto account = Owner::Instance().AccountGeneration();
        const Reply reply = co_await call;
        co_return reply ? Store(*reply, cache, account) : nullptr;
    }

    // True only for a reply whose "error" is 0; a reply without "error" gives false.
    static Engine::Task<bool> Flag(Engine::Task<Reply> call);

    // "data"'s member `member` as a 32-bit integer; 0 for a failed call or when "data" or the
    // member is absent. A "data" that is no object fails.
    static Engine::Task<std::int32_t> Number(Engine::Task<Reply> call, std::string member);

private:
    // The reply's "data" object, null when absent; throws FormatError when it is no object.
    static const Json* DataObject(const Json& reply);

    template <class T, class Owner>
    static typename CachedRecord<T>::Pointer Store(const Json& reply, CachedRecord<T> Owner::*cache,
                                                   std::uint64_t account) {
        auto record = std::make_shared<const T>(Model::ReadRecord<T>(reply, "data"));
        if (Owner::Instance().AccountGeneration() == account) {
            (Owner::Instance().*cache).Set(record);
        }
        return record;
    }
};

}  // namespace Torvane::Data
