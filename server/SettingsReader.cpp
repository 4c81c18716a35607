/*
 * Gives checked access to the members of one JSON object. The typed getters find their value
 * through Member, test its type and limits, and either return it or end in Refuse, which throws.
 * What a member expects is worked out before the lookup, so a missing member and a wrong one are
 * refused in the same words. Readers for nested objects refer to the same JSON without copying it
 * and carry a longer path.
 */
#include "server/SettingsReader.h"

#include "server/ServerSettings.h"

#include <sstream>

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

// A stream writes a bound briefly, 0 as "0", where std::to_string would give "0.000000".
std::string Format(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

SettingsReader::SettingsReader(const Json& object, std::string path, const std::string& origin)
    : _object(object), _path(std::move(path)), _origin(origin) {}

std::string SettingsReader::Text(std::string_view name, bool mayBeEmpty) const {
    const char* expects = mayBeEmpty ? "a text" : "a text that is not empty";
    const Json& value = Member(name, expects);
    if (!value.is_string() || (!mayBeEmpty && value.get_ref<const std::string&>().empty())) {
        Refuse(name, expects);
    }
    return value.get<std::string>();
}

std::int64_t SettingsReader::Whole(std::string_view name, std::int64_t min, std::int64_t max) const {
    std::string expects = "a whole number";
    // The two type maxima count as no limit worth naming: a minimum of 0 alone gives "a whole
    // number, 0 or more", while 1 and 3 give "a whole number from 1 to 3".
    expects += max == kInt32Max || max == kInt64Max ? ", " + std::to_string(min) + " or more"
                                                    : " from " + std::to_string(min) + " to " + std::to_string(max);
    const Json& value = Member(name, expects);
    // Numbers above the signed range are stored as unsigned and have to be caught before the
    // signed reads, which would turn 2^64 - 1 into -1. A value written as 1.0 is stored as
    // floating point and refused.
    if (!value.is_number_integer() || (value.is_number_unsigned() && value.get<std::uint64_t>() > kInt64Max) ||
        value.get<std::int64_t>() < min || value.get<std::int64_t>() > max) {
        Refuse(name, expects);
    }
    return value.get<std::int64_t>();
}

double SettingsReader::Number(std::string_view name, Range range) const {
    std::string expects = "a number";
    if (range.aboveMin) {
        expects += " above " + Format(range.min);
    } else if (range.max == std::numeric_limits<double>::infinity()) {
        expects += ", " + Format(range.min) + " or more";
    } else {
        expects += " from " + Format(range.min) + " to " + Format(range.max);
    }
    const Json& value = Member(name, expects);
    // Whole numbers pass too, so 2 is read as 2.0.
    if (!value.is_number()) {
        Refuse(name, expects);
    }
    const auto number = value.get<double>();
    if (number < range.min || number > range.max || (range.aboveMin && number == range.min)) {
        Refuse(name, expects);
    }
    return number;
}

SettingsReader SettingsReader::Object(std::string_view name) const {
    const Json& value = Member(name, "an object");
    if (!value.is_object()) {
        Refuse(name, "an object");
    }
    return {value, PathOf(name), _origin};
}

std::vector<SettingsReader> SettingsReader::Objects(std::string_view name) const {
    const Json& value = Member(name, "an array of objects");
    if (!value.is_array()) {
        Refuse(name, "an array of objects");
    }
    std::vector<SettingsReader> elements;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The index joins the name before the path is built, so a member of the second account is
        // named "accounts.identity_accounts[1].email".
        const std::string element = std::string(name) + "[" + std::to_string(i) + "]";
        if (!value[i].is_object()) {
            Refuse(element, "an object");
        }
        elements.emplace_back(value[i], PathOf(element), _origin);
    }
    return elements;
}

const Json& SettingsReader::Array(std::string_view name) const {
    const Json& value = Member(name, "an array");
    if (!value.is_array()) {
        Refuse(name, "an array");
    }
    return value;
}

void SettingsReader::Refuse(std::string_view name, std::string_view expects) const {
    throw ServerSettingsError(_origin + ": \"" + PathOf(name) + "\" must be " + std::string(expects));
}

std::string SettingsReader::PathOf(std::string_view name) const {
    return _path.empty() ? std::string(name) : _path + "." + std::string(name);
}

const Json& SettingsReader::Member(std::string_view name, std::string_view expects) const {
    const auto found = _object.find(name);
    if (found == _object.end()) {
        // Refuse does not return, so the end iterator is never dereferenced below.
        Refuse(name, expects);
    }
    return *found;
}

}  // namespace Torvane::DevServer
