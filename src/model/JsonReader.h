#pragma once

#include "src/model/FormatError.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How server records read their members. A record's constructor takes the JSON object and reads
// each member by exact name. Members are required: a missing member, JSON null (except for texts)
// or a value that does not convert throws FormatError naming the member. Conversions are lenient
// and independent of the device's culture: a number may arrive as a numeric text ("12", " -3 ",
// "2.5"), a float member takes an integer, and an integer member a float without a fraction.
namespace Torvane::Model {

using Json = nlohmann::ordered_json;

std::int32_t ReadInt(const Json& record, std::string_view name);
std::int64_t ReadLong(const Json& record, std::string_view name);
// Every element of the array member as a 32-bit integer, in order.
std::vector<std::int32_t> ReadInts(const Json& record, std::string_view name);
float ReadFloat(const Json& record, std::string_view name);
// true or false, the texts "true" and "false" in any letter case, or the numbers 1 and 0.
bool ReadBool(const Json& record, std::string_view name);
// JSON null gives no text; a number gives its decimal text.
std::optional<std::string> ReadText(const Json& record, std::string_view name);
// As ReadText, but a missing member gives no text too: the records read by direct conversion.
std::optional<std::string> ReadTextOrNull(const Json& record, std::string_view name);

namespace Detail {

// The member, or null when the record has none.
const Json* FindMember(const Json& record, std::string_view name);
// The member as a JSON object; throws FormatError when it is missing or something else.
const Json& ObjectMember(const Json& record, std::string_view name);
// The member as a JSON array; throws FormatError when it is missing or something else.
const Json& ArrayMember(const Json& record, std::string_view name);
void RequireObject(const Json& value, const std::string& path);
// How errors name the element `index` of the array member `name`: "cards[2]".
inline std::string ElementPath(std::string_view name, std::size_t index) {
    return std::string(name) + "[" + std::to_string(index) + "]";
}

template <class T>
T Build(const Json& object, const std::string& path) {
    try {
        return T(object);
    } catch (const FormatError& error) {
        throw error.Within(path);
    }
}

template <class T>
std::vector<T> BuildAll(const Json& array, std::string_view name) {
    std::vector<T> records;
    records.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        const std::string path = ElementPath(name, i);
        RequireObject(array[i], path);
        records.push_back(Build<T>(array[i], path));
    }
    return records;
}

}  // namespace Detail

// A nested record: the member must be a JSON object, and T is built from it.
template <class T>
T ReadRecord(const Json& record, std::string_view name) {
    return Detail::Build<T>(Detail::ObjectMember(record, name), std::string(name));
}

// One T per element of the member, in order; the member must be an array of JSON objects.
template <class T>
std::vector<T> ReadRecords(const Json& record, std::string_view name) {
    return Detail::BuildAll<T>(Detail::ArrayMember(record, name), name);
}

// As ReadRecords, but a missing member, or one that is not an array, gives no records.
template <class T>
std::vector<T> ReadRecordsOrEmpty(const Json& record, std::string_view name) {
    const Json* array = Detail::FindMember(record, name);
    if (array == nullptr || !array->is_array()) {
        return {};
    }
    return Detail::BuildAll<T>(*array, name);
}

}  // namespace Torvane::Model
