/*
 * Keeps named settings as JSON declarations, each with a value and optional rules, and lets texts
 * from assignments or the environment replace the values. The constructor checks every declaration
 * first, so the later methods can use its members without checks of their own. SetAssignment and
 * ApplyEnvironment both end in Set, where ParseValue turns the text into the kind the current
 * value has, so a setting never changes kind. Whichever call comes later wins. The getters go
 * through ValueOf, which refuses to read a setting as another kind.
 */
#include "engine/core/Settings.h"

#include "engine/core/FileBytes.h"
#include "engine/core/JsonText.h"
#include "engine/core/NumberText.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <sstream>

namespace Torvane::Engine {
namespace {

using Json = nlohmann::ordered_json;

std::string KindPhrase(const Json& declaration) {
    if (declaration.contains("expects")) {
        return declaration["expects"].get<std::string>();
    }
    switch (declaration["value"].type()) {
        case Json::value_t::boolean: return "true or false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "a whole number";
        default: return "a text";
    }
}

Json ParseValue(const std::string& name, const Json& declaration, std::string_view text) {
    const auto refuse = [&] {
        return SettingsError("setting '" + name + "' expects " + KindPhrase(declaration) + ", not '" +
                             std::string(text) + "'");
    };
    // The present value decides how the text is read: "1" becomes true for a boolean, 1 for a
    // whole number, and stays "1" for a text.
    const Json& current = declaration["value"];
    if (current.is_boolean()) {
        if (text == "true" || text == "1") {
            return true;
        }
        if (text == "false" || text == "0") {
            return false;
        }
        throw refuse();
    }
    // True for signed and unsigned JSON integers alike; the result is a signed 64-bit number, and
    // a text such as "8x" or "+8" is refused.
    if (current.is_number_integer()) {
        const auto number = ParseNumber<std::int64_t>(text);
        if (!number) {
            throw refuse();
        }
        return *number;
    }
    if (declaration.contains("pattern")) {
        const std::regex pattern(declaration["pattern"].get<std::string>());
        // regex_match needs the whole text to fit: the pattern [a-z]+ takes "abc" but not "abc1".
        if (!std::regex_match(text.begin(), text.end(), pattern)) {
            throw refuse();
        }
    }
    return std::string(text);
}

Json ReadFile(const std::filesystem::path& file) {
    const auto text = ReadFileBytes(file);
    if (!text) {
        throw SettingsError("cannot read the settings file " + file.string());
    }
    Json parsed;
    try {
        parsed = ParseJson(*text);
    } catch (const JsonTextError& error) {
        throw SettingsError("the settings file " + file.string() + " is not JSON: " + error.what());
    }
    if (!parsed.is_object()) {
        throw SettingsError("the settings file " + file.string() + " is not a JSON object");
    }
    return parsed;
}

// A declaration the other members can rely on: a value of a kind settings have, texts where texts
// belong, and a pattern that compiles.
void RequireDeclaration(const std::string& origin, const std::string& name, const Json& declaration) {
    const auto refuse = [&](const std::string& why) {
        return SettingsError(origin + ": setting '" + name + "' " + why);
    };
    // The order matters: operator[] on a const object requires the key to exist, so contains comes
    // first. Fractions, null, arrays and nested objects are refused as values.
    if (!declaration.is_object() || !declaration.contains("value") ||
        !(declaration["value"].is_boolean() || declaration["value"].is_number_integer() ||
          declaration["value"].is_string())) {
        throw refuse("needs an object with a \"value\" that is a boolean, a whole number or a text");
    }
    for (const char* member : {"pattern", "expects", "about"}) {
        if (declaration.contains(member) && !declaration[member].is_string()) {
            throw refuse(std::string("needs a text as its \"") + member + "\"");
        }
    }
    if (declaration.contains("secret") && !declaration["secret"].is_boolean()) {
        throw refuse("needs true or false as its \"secret\"");
    }
    // Compiled here only as a test, so that a bad pattern fails at load with the setting's name,
    // before ParseValue builds it again.
    if (declaration.contains("pattern")) {
        try {
            const std::regex pattern(declaration["pattern"].get<std::string>());
        } catch (const std::regex_error& error) {
            throw refuse(std::string("has a \"pattern\" that is no regular expression (") + error.what() + ")");
        }
    }
}

}  // namespace

Settings::Settings(const std::filesystem::path& file) : Settings(ReadFile(file), file.string()) {}

Settings::Settings(Json declarations, const std::string& origin) : _declarations(std::move(declarations)) {
    for (auto& [name, declaration] : _declarations.items()) {
        RequireDeclaration(origin, name, declaration);
        if (declaration["value"].is_string()) {
            // The declared value must pass its own pattern.
            declaration["value"] = ParseValue(name, declaration, declaration["value"].get<std::string>());
        }
    }
}

const Json& Settings::Declaration(std::string_view name) const {
    const auto found = _declarations.find(std::string(name));
    if (found == _declarations.end()) {
        std::string known;
        for (const auto& [key, value] : _declarations.items()) {
            known += (known.empty() ? "" : ", ") + key;
        }
        throw SettingsError("unknown setting '" + std::string(name) + "'; the settings are: " + known);
    }
    return *found;
}

void Settings::Set(std::string_view name, std::string_view text) {
    const auto& declaration = Declaration(name);
    // Parsed before anything is stored: a refused text throws and leaves the old value.
    auto value = ParseValue(std::string(name), declaration, text);
    _declarations[std::string(name)]["value"] = std::move(value);
}

void Settings::SetAssignment(std::string_view assignment) {
    // Splits at the first '=', so a=b=c gives a the text "b=c", and "a=" gives it an empty text. A
    // missing name is refused.
    const auto equals = assignment.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        throw SettingsError("--set expects name=value, not '" + std::string(assignment) + "'");
    }
    Set(assignment.substr(0, equals), assignment.substr(equals + 1));
}

// Expects an array of NAME=value entries ended by a null pointer; a null array counts as empty.
// Entries before one that throws stay applied.
void Settings::ApplyEnvironment(const char* const* environment) {
    for (; environment != nullptr && *environment != nullptr; ++environment) {
        const std::string_view entry(*environment);
        if (!entry.starts_with(kEnvironmentPrefix)) {
            continue;
        }
        const auto equals = entry.find('=');
        // Without an '=' the count is still huge after the subtraction, and substr cuts it to the
        // rest of the entry.
        std::string name(entry.substr(kEnvironmentPrefix.size(), equals - kEnvironmentPrefix.size()));
        // Names are lowered, so the prefix followed by PORT=80 addresses "port", and a setting
        // with a capital in its name can't be reached this way. std::tolower needs the unsigned
        // char, as most negative values are undefined for it.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (!_declarations.contains(name)) {
            throw SettingsError("environment variable " + std::string(entry.substr(0, equals)) +
                                " names no setting ('" + name + "' is unknown)");
        }
        Set(name, equals == std::string_view::npos ? std::string_view() : entry.substr(equals + 1));
    }
}

const Json& Settings::ValueOf(std::string_view name, Json::value_t type) const {
    const auto& value = Declaration(name)["value"];
    // A whole number may be stored as unsigned or signed: nlohmann reads 8 as unsigned, while Set
    // stores an int64_t. Both pass for number_integer.
    const bool matches = value.type() == type || (value.is_number_integer() && type == Json::value_t::number_integer);
    if (!matches) {
        throw SettingsError("setting '" + std::string(name) + "' holds " + KindPhrase(Declaration(name)) +
                            ", read as another kind");
    }
    return value;
}

bool Settings::GetBool(std::string_view name) const { return ValueOf(name, Json::value_t::boolean).get<bool>(); }

std::int64_t Settings::GetInt(std::string_view name) const {
    return ValueOf(name, Json::value_t::number_integer).get<std::int64_t>();
}

std::string Settings::GetString(std::string_view name) const {
    return ValueOf(name, Json::value_t::string).get<std::string>();
}

std::vector<std::string> Settings::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, declaration] : _declarations.items()) {
        names.push_back(name);
    }
    return names;
}

std::string Settings::Describe() const {
    std::ostringstream out;
    for (const auto& [name, declaration] : _declarations.items()) {
        const bool secret = declaration.value("secret", false);
        // A dump with the default handler throws on text that is not valid UTF-8; replace puts a
        // substitute character there instead.
        out << "  " << name << " = "
            << (secret ? std::string("(secret)")
                       : declaration["value"].dump(-1, ' ', false, Json::error_handler_t::replace));
        if (declaration.contains("about")) {
            out << "\n      " << declaration["about"].get<std::string>();
        }
        out << "\n";
    }
    return out.str();
}

}  // namespace Torvane::Engine
