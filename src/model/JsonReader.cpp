/*
 * Looks up members of a JSON record and converts them to C++ values, or throws a FormatError that
 * names the member, the expected kind and what was found. The numeric and boolean readers go
 * through Present, which refuses missing and null members, while the text readers and Detail
 * helpers call FindMember directly because they treat those cases differently. Integers of both
 * widths share ConvertInteger, and texts holding numbers are trimmed by NumberText before parsing.
 */
#include "src/model/JsonReader.h"

#include "engine/core/NumberText.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace Torvane::Model {
namespace {

// Counted in bytes; it keeps a long server text from swamping the error message.
constexpr std::size_t kShownTextLength = 40;

// Every branch returns some text, because FormatError::IsMissing takes an empty `found` to mean
// that the member is absent.
std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return std::string("the boolean ") + (value.get<bool>() ? "true" : "false");
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "the number " + value.dump();
        case Json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            if (text.size() <= kShownTextLength) {
                return "the text \"" + text + "\"";
            }
            return "the text \"" + text.substr(0, kShownTextLength) + "...\"";
        }
        case Json::value_t::array: return "an array";
        default: return "an object";
    }
}

// The value, or a FormatError for a missing member or JSON null.
const Json& Present(const Json& record, std::string_view name, const char* expected) {
    const Json* value = Detail::FindMember(record, name);
    if (value == nullptr) {
        // No `found` argument here, so IsMissing() is true; the null case below passes "null" and
        // counts as present.
        throw FormatError(std::string(name), expected);
    }
    if (value->is_null()) {
        throw FormatError(std::string(name), expected, "null");
    }
    return *value;
}

// A numeric text as the invariant culture writes it: optional spaces around, an optional sign.
std::string_view NumberText(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    // " +12 " becomes "12". The "+-" test leaves "+-3" as it is, since dropping its plus would
    // turn it into a valid -3.
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    return text;
}

// A number written as a text, in the invariant culture's form.
template <class T>
std::optional<T> ParseNumberText(const Json& value) {
    // A value that is not a text gives nullopt, so callers can handle it like a text that fails to
    // parse.
    return value.is_string() ? Engine::ParseNumber<T>(NumberText(value.get_ref<const std::string&>())) : std::nullopt;
}

// `value` as an integer of type T; errors name it `path`.
template <class T>
T ConvertInteger(const Json& value, const std::string& path, const char* expected) {
    const auto refuse = [&](const std::string& why = {}) { return FormatError(path, expected, Describe(value) + why); };
    using Limits = std::numeric_limits<T>;
    switch (value.type()) {
        case Json::value_t::number_integer: {
            const auto number = value.get<std::int64_t>();
            if (number < Limits::min() || number > Limits::max()) {
                throw refuse(", out of range");
            }
            return static_cast<T>(number);
        }
        // The JSON parser stores non-negative integers as unsigned, so a plain 12 lands here. Only
        // the upper bound needs testing, and it is cast to unsigned to keep the comparison free of
        // sign conversion.
        case Json::value_t::number_unsigned: {
            const auto number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(Limits::max())) {
                throw refuse(", out of range");
            }
            return static_cast<T>(number);
        }
        // 3.0 is accepted and 2.5 refused. The upper test uses the negated minimum because the
        // 64-bit maximum rounds up to 2^63 as a double; comparing with it by `>` would let 2^63
        // through to a cast that cannot hold it.
        case Json::value_t::number_float: {
            const double number = value.get<double>();
            if (!std::isfinite(number) || number != std::trunc(number)) {
                throw refuse();
            }
            // The bounds are powers of two, exact as doubles.
            if (number < static_cast<double>(Limits::min()) || number >= -static_cast<double>(Limits::min())) {
                throw refuse(", out of range");
            }
            return static_cast<T>(number);
        }
        case Json::value_t::string: {
            const auto number = ParseNumberText<T>(value);
            if (!number) {
                throw refuse();
            }
            return *number;
        }
        // Booleans, arrays and objects end here, and so does a null element of ReadInts, which
        // does not pass through Present.
        default: throw refuse();
    }
}

template <class T>
T ReadInteger(const Json& record, std::string_view name, const char* expected) {
    return ConvertInteger<T>(Present(record, name, expected), std::string(name), expected);
}

}  // namespace

namespace Detail {

// A record that is not an object counts as having no members. The pointer refers into `record` and
// must not outlive it or a change to it.
const Json* FindMember(const Json& record, std::string_view name) {
    if (!record.is_object()) {
        return nullptr;
    }
    const auto found = record.find(name);
    return found == record.end() ? nullptr : &*found;
}

void RequireObject(const Json& value, const std::string& path) {
    if (!value.is_object()) {
        throw FormatError(path, "a JSON object", Describe(value));
    }
}

// A member that is present but null passes the lookup and is then refused by RequireObject as
// "null", not as missing.
const Json& ObjectMember(const Json& record, std::string_view name) {
    const Json* value = FindMember(record, name);
    if (value == nullptr) {
        throw FormatError(std::string(name), "a JSON object");
    }
    RequireObject(*value, std::string(name));
    return *value;
}

// Checks the container only; BuildAll checks that each element is an object.
const Json& ArrayMember(const Json& record, std::string_view name) {
    const Json* value = FindMember(record, name);
    if (value == nullptr) {
        throw FormatError(std::string(name), "a JSON array of objects");
    }
    if (!value->is_array()) {
        throw FormatError(std::string(name), "a JSON array of objects", Describe(*value));
    }
    return *value;
}

}  // namespace Detail

std::int32_t ReadInt(const Json& record, std::string_view name) {
    return ReadInteger<std::int32_t>(record, name, "a 32-bit integer");
}

std::int64_t ReadLong(const Json& record, std::string_view name) {
    return ReadInteger<std::int64_t>(record, name, "a 64-bit integer");
}

std::vector<std::int32_t> ReadInts(const Json& record, std::string_view name) {
    constexpr const char* kExpected = "a JSON array of 32-bit integers";
    const Json* array = Detail::FindMember(record, name);
    if (array == nullptr) {
        throw FormatError(std::string(name), kExpected);
    }
    if (!array->is_array()) {
        throw FormatError(std::string(name), kExpected, Describe(*array));
    }
    std::vector<std::int32_t> values;
    values.reserve(array->size());
    for (std::size_t i = 0; i < array->size(); ++i) {
        // One bad element rejects the whole list, and the error names it by position, such as
        // "name[2]".
        values.push_back(ConvertInteger<std::int32_t>((*array)[i], Detail::ElementPath(name, i), "a 32-bit integer"));
    }
    return values;
}

float ReadFloat(const Json& record, std::string_view name) {
    constexpr const char* kExpected = "a 32-bit float";
    const Json& value = Present(record, name, kExpected);
    const auto parsed = value.is_number() ? value.get<double>() : ParseNumberText<double>(value);
    if (!parsed) {
        throw FormatError(std::string(name), kExpected, Describe(value));
    }
    const double number = *parsed;
    if (!std::isfinite(number)) {
        throw FormatError(std::string(name), kExpected, Describe(value));
    }
    // Tested as a double, before narrowing: 1e39 is refused. Precision may still be lost silently,
    // as 16777217 becomes 16777216.
    if (std::fabs(number) > std::numeric_limits<float>::max()) {
        throw FormatError(std::string(name), kExpected, Describe(value) + ", out of range");
    }
    return static_cast<float>(number);
}

bool ReadBool(const Json& record, std::string_view name) {
    constexpr const char* kExpected = "a boolean";
    const Json& value = Present(record, name, kExpected);
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    // Integers only, so 1.0 is refused. An unsigned value too large for 64 signed bits turns
    // negative here and cannot pass for 0 or 1.
    if (value.is_number_integer()) {
        if (const auto number = value.get<std::int64_t>(); number == 0 || number == 1) {
            return number == 1;
        }
    }
    if (value.is_string()) {
        // NumberText serves to trim, so " True " reads as true. The text "1" is refused, unlike
        // the number 1.
        std::string text(NumberText(value.get_ref<const std::string&>()));
        for (char& c : text) {
            // tolower is undefined for negative values other than EOF, hence the cast to unsigned
            // char.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (text == "true" || text == "false") {
            return text == "true";
        }
    }
    throw FormatError(std::string(name), kExpected, Describe(value));
}

// Skips Present because null is a valid answer here. Signed and unsigned numbers are handled apart
// so that values above the signed 64-bit maximum keep their digits.
std::optional<std::string> ReadText(const Json& record, std::string_view name) {
    constexpr const char* kExpected = "a text";
    const Json* value = Detail::FindMember(record, name);
    if (value == nullptr) {
        throw FormatError(std::string(name), kExpected);
    }
    switch (value->type()) {
        case Json::value_t::null: return std::nullopt;
        case Json::value_t::string: return value->get<std::string>();
        case Json::value_t::number_integer: return std::to_string(value->get<std::int64_t>());
        case Json::value_t::number_unsigned: return std::to_string(value->get<std::uint64_t>());
        case Json::value_t::number_float: {
            // The shortest form of a double takes at most 24 characters, so 32 suffice; 2.5 gives
            // "2.5" and 1.0 gives "1".
            char buffer[32];
            const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value->get<double>());
            return std::string(buffer, end);
        }
        default: throw FormatError(std::string(name), kExpected, Describe(*value));
    }
}

// Only absence is forgiven: a boolean, array or object still throws.
std::optional<std::string> ReadTextOrNull(const Json& record, std::string_view name) {
    if (Detail::FindMember(record, name) == nullptr) {
        return std::nullopt;
    }
    return ReadText(record, name);
}

}  // namespace Torvane::Model
