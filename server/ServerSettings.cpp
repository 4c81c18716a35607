#include "server/ServerSettings.h"

#include "server/Version.h"

#include <fstream>
#include <limits>
#include <sstream>

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

struct Range {
    double min;
    double max;
    bool aboveMin = false;  // min itself is refused
};

std::string Format(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Reads the members of one object of the file, naming a wrong one by its whole path.
class Reader {
public:
    Reader(const Json& object, std::string path, const std::string& origin)
        : _object(object), _path(std::move(path)), _origin(origin) {}

    std::string Text(std::string_view name, bool mayBeEmpty = false) const {
        const char* expects = mayBeEmpty ? "a text" : "a text that is not empty";
        const Json& value = Member(name, expects);
        if (!value.is_string() || (!mayBeEmpty && value.get_ref<const std::string&>().empty())) {
            Refuse(name, expects);
        }
        return value.get<std::string>();
    }

    std::int64_t Whole(std::string_view name, std::int64_t min, std::int64_t max = kInt32Max) const {
        std::string expects = "a whole number";
        expects += max == kInt32Max || max == kInt64Max ? ", " + std::to_string(min) + " or more"
                                                        : " from " + std::to_string(min) + " to " + std::to_string(max);
        const Json& value = Member(name, expects);
        if (!value.is_number_integer() || (value.is_number_unsigned() && value.get<std::uint64_t>() > kInt64Max) ||
            value.get<std::int64_t>() < min || value.get<std::int64_t>() > max) {
            Refuse(name, expects);
        }
        return value.get<std::int64_t>();
    }

    double Number(std::string_view name, Range range) const {
        std::string expects = "a number";
        if (range.aboveMin) {
            expects += " above " + Format(range.min);
        } else if (range.max == kUnbounded) {
            expects += ", " + Format(range.min) + " or more";
        } else {
            expects += " from " + Format(range.min) + " to " + Format(range.max);
        }
        const Json& value = Member(name, expects);
        if (!value.is_number()) {
            Refuse(name, expects);
        }
        const auto number = value.get<double>();
        if (number < range.min || number > range.max || (range.aboveMin && number == range.min)) {
            Refuse(name, expects);
        }
        return number;
    }

    Reader Object(std::string_view name) const {
        const Json& value = Member(name, "an object");
        if (!value.is_object()) {
            Refuse(name, "an object");
        }
        return {value, PathOf(name), _origin};
    }

    // Each element of the array `name`, which must be an object.
    std::vector<Reader> Objects(std::string_view name) const {
        const Json& value = Member(name, "an array of objects");
        if (!value.is_array()) {
            Refuse(name, "an array of objects");
        }
        std::vector<Reader> elements;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string element = std::string(name) + "[" + std::to_string(i) + "]";
            if (!value[i].is_object()) {
                Refuse(element, "an object");
            }
            elements.emplace_back(value[i], PathOf(element), _origin);
        }
        return elements;
    }

    const Json& Array(std::string_view name) const {
        const Json& value = Member(name, "an array");
        if (!value.is_array()) {
            Refuse(name, "an array");
        }
        return value;
    }

    [[noreturn]] void Refuse(std::string_view name, std::string_view expects) const {
        throw ServerSettingsError(_origin + ": \"" + PathOf(name) + "\" must be " + std::string(expects));
    }

private:
    std::string PathOf(std::string_view name) const {
        return _path.empty() ? std::string(name) : _path + "." + std::string(name);
    }

    const Json& Member(std::string_view name, std::string_view expects) const {
        const auto found = _object.find(name);
        if (found == _object.end()) {
            Refuse(name, expects);
        }
        return *found;
    }

    const Json& _object;
    std::string _path;
    const std::string& _origin;
};

AppVersion ReadAppVersion(const Reader& reader) {
    AppVersion version;
    version.latest = reader.Text("latest");
    try {
        static_cast<void>(Version(version.latest));
    } catch (const std::invalid_argument&) {
        reader.Refuse("latest", "a version such as 1.0.2");
    }
    version.updateType = static_cast<int>(reader.Whole("update_type", 1, 2));
    version.updateMode = static_cast<int>(reader.Whole("update_mode", 0));
    version.channel = reader.Text("channel");
    version.content = reader.Text("content", true);
    version.url = reader.Text("url");
    version.releaseAt = reader.Whole("release_at", 0, kInt64Max);
    return version;
}

std::vector<std::string> ReadSupportTokens(const Reader& reader) {
    std::vector<std::string> symbols;
    const Json& tokens = reader.Array("support_tokens");
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const bool isSymbol = tokens[i].is_string() && !tokens[i].get_ref<const std::string&>().empty() &&
                              tokens[i].get_ref<const std::string&>().find_first_not_of(
                                  "abcdefghijklmnopqrstuvwxyz0123456789") == std::string::npos;
        if (!isSymbol) {
            reader.Refuse("support_tokens[" + std::to_string(i) + "]",
                          "a token symbol of lower-case letters and digits");
        }
        symbols.push_back(tokens[i].get<std::string>());
    }
    return symbols;
}

// The game reads every one of these; the ranges keep a game playable: barrels keep coming, take
// at least one hit, and every chance is a probability.
void CheckGameParam(const Reader& reader) {
    constexpr Range kPositive{0, kUnbounded, true};
    constexpr Range kAmount{0, kUnbounded};
    constexpr Range kChance{0, 1};
    reader.Whole("difficultyLevelUpInterval", 0);
    reader.Number("barrelSpawnSpeedBase", kPositive);
    reader.Number("barrelSpawnSpeedIncr", kAmount);
    reader.Number("barrelSpeedBase", kPositive);
    reader.Number("barrelSpeedIncr", kAmount);
    reader.Whole("barrelHealthBase", 1);
    reader.Whole("barrelHealthIncr", 0);
    reader.Whole("barrelCoinBase", 0);
    reader.Whole("barrelCoinIncrease", 0);
    reader.Number("barrelTokenRate", kChance);
    for (const Reader& token : reader.Objects("barrelTokenParams")) {
        token.Text("symbol");
        token.Number("balance", kAmount);
        token.Number("balanceIncr", kAmount);
        token.Whole("weight", 0);
    }
    reader.Number("barrelPropRate", kChance);
    for (const Reader& prop : reader.Objects("barrelPropParams")) {
        prop.Whole("prop", 1, 3);  // Multi, Scatter, Bomb
        prop.Whole("duration", 0);
        prop.Whole("weight", 0);
    }
}

}  // namespace

ServerSettings ServerSettings::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw ServerSettingsError("cannot read the server settings file " + file.string());
    }
    const auto document = Json::parse(in, nullptr, false);
    if (document.is_discarded()) {
        throw ServerSettingsError("the server settings file " + file.string() + " is not JSON");
    }
    return ServerSettings(document, file.string());
}

ServerSettings::ServerSettings(const Json& document, const std::string& origin) {
    if (!document.is_object()) {
        throw ServerSettingsError(origin + ": the settings must be a JSON object");
    }
    const Reader reader(document, "", origin);
    _latestVersion = ReadAppVersion(reader.Object("app_version"));
    _shareUri = reader.Text("share_uri");
    _supportTokens = ReadSupportTokens(reader);
    CheckGameParam(reader.Object("game_param"));
    _gameParam = document["game_param"];
}

}  // namespace Torvane::DevServer
