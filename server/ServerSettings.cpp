/*
 * Turns the JSON settings file into typed values, so that a ServerSettings object exists only once
 * its sections have been read and accepted. Load reads and parses the file; the constructor then
 * walks the sections through a SettingsReader, and the first refused member ends the work with an
 * exception. The order of the sections matters: missions are checked against the economy,
 * achievements against the wallet rules, and accounts against the economy and the miner rules, so
 * those must be read before them.
 */
#include "server/ServerSettings.h"

#include "engine/core/FileBytes.h"
#include "engine/core/JsonText.h"
#include "server/IntegerLimits.h"
#include "server/SettingsReader.h"
#include "server/Version.h"

#include <limits>
#include <set>

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

// As the maximum of a range it also shapes the refusal, which then says "or more" instead of
// naming an upper bound.
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

using Reader = SettingsReader;
using Range = SettingsReader::Range;

AppVersion ReadAppVersion(const Reader& reader) {
    AppVersion version;
    version.latest = reader.Text("latest");
    try {
        // Parsed only as a check: the text itself is kept, and the parser's exception becomes a
        // refusal that names the member.
        static_cast<void>(Version(version.latest));
    } catch (const std::invalid_argument&) {
        reader.Refuse("latest", "a version such as 1.0.2");
    }
    version.updateType = static_cast<int>(reader.Whole("update_type", 1, 2));
    version.updateMode = static_cast<int>(reader.Whole("update_mode", 0));
    version.channel = reader.Text("channel");
    version.content = reader.Text("content", true);
    version.url = reader.Text("url");
    // Needs the 64-bit maximum, because the default one, of 32 bits, would refuse Unix times after
    // January 2038.
    version.releaseAt = reader.Whole("release_at", 0, kInt64Max);
    return version;
}

std::vector<std::string> ReadSupportTokens(const Reader& reader) {
    std::vector<std::string> symbols;
    const Json& tokens = reader.Array("support_tokens");
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // The type is tested first, since get_ref throws its own error on a value that is not a
        // string. Emptiness needs its own test, because find_first_not_of finds nothing wrong in
        // an empty text.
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
    // The last value refuses the minimum itself, so a base speed of 0 does not pass, while kAmount
    // lets an increase of 0 through.
    constexpr Range kPositive{0, kUnbounded, true};
    constexpr Range kAmount{0, kUnbounded};
    constexpr Range kChance{0, 1};
    // The values read are dropped: these calls are made for the exception a bad member raises, and
    // the constructor keeps the JSON itself.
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

// Quality and level are read first, because together they pick the kind whose durability limits
// the hours: with a durability of 100, a mounted card may have 100 hours but not 101. For slot 0
// the range is 0 to 0, so only 0 passes.
DemoCard ReadDemoCard(const Reader& reader, const MinerRules& miner) {
    DemoCard card;
    card.quality = static_cast<int>(reader.Whole("quality", 1, MinerRules::kQualities));
    card.level = static_cast<int>(reader.Whole("level", 1, miner.levels));
    card.slot = static_cast<int>(reader.Whole("slot", 0, miner.slots));
    // A card mines while mounted and until it is worn out.
    const int most = card.slot == 0 ? 0 : miner.KindOf(card.quality, card.level).durability;
    card.hours = static_cast<int>(reader.Whole("hours", 0, most));
    return card;
}

// The upper bounds come from the economy already read, so they move with its tables: with 5 guns
// listed, `gun` may be 1 to 5.
DemoProgress ReadDemo(const Reader& reader, const Economy& economy, const MinerRules& miner) {
    DemoProgress demo{
        .ticket = static_cast<int>(reader.Whole("ticket", 0)),
        .diamonds = static_cast<int>(reader.Whole("diamonds", 0)),
        .damageLevel = static_cast<int>(reader.Whole("damage_level", 1, economy.damage.MaxLevel())),
        .rateLevel = static_cast<int>(reader.Whole("rate_level", 1, economy.rate.MaxLevel())),
        .gun = static_cast<int>(reader.Whole("gun", 1, static_cast<std::int64_t>(economy.guns.size()))),
        .cards = {},
    };
    if (!reader.Has("cards")) {
        return demo;
    }
    std::set<int> slots;
    const auto cards = reader.Objects("cards");
    for (std::size_t i = 0; i < cards.size(); ++i) {
        demo.cards.push_back(ReadDemoCard(cards[i], miner));
        // Slot 0 is left out of the check, as several cards may be unmounted. With slots 0, 2, 0,
        // 2 only the last card is refused, as cards[3].slot.
        if (demo.cards.back().slot > 0 && !slots.insert(demo.cards.back().slot).second) {
            reader.Refuse("cards[" + std::to_string(i) + "].slot", "a slot no other card of the player is in");
        }
    }
    return demo;
}

AccountSettings ReadAccounts(const Reader& reader, const Economy& economy, const MinerRules& miner) {
    constexpr std::int64_t kHour = 3600;
    constexpr std::int64_t kDay = 24 * kHour;
    AccountSettings accounts;
    // The file speaks of days and hours, the struct holds seconds: 30 days become 2592000.
    accounts.loginTokenSeconds = reader.Whole("login_token_days", 1, 3650) * kDay;
    accounts.idTokenSeconds = reader.Whole("id_token_seconds", 60, kDay);
    accounts.avatarPictures = static_cast<int>(reader.Whole("avatar_pictures", 1, 1000));
    accounts.keptReplySeconds = reader.Whole("kept_reply_hours", 1, 24 * 365) * kHour;
    std::set<std::string> emails;
    const auto seeds = reader.Objects("identity_accounts");
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        IdentityAccountSeed seed{seeds[i].Text("email"), seeds[i].Text("name"), seeds[i].Text("picture", true), {}};
        if (seeds[i].Has("demo")) {
            seed.demo = ReadDemo(seeds[i].Object("demo"), economy, miner);
        }
        // The insert is itself the test: it reports false when an earlier account has the address,
        // so the refusal names the later of the two.
        if (!emails.insert(seed.email).second) {
            reader.Refuse("identity_accounts[" + std::to_string(i) + "].email", "an address no other account has");
        }
        accounts.identityAccounts.push_back(std::move(seed));
    }
    return accounts;
}

}  // namespace

ServerSettings ServerSettings::Load(const std::filesystem::path& file) {
    const auto text = Engine::ReadFileBytes(file);
    if (!text) {
        throw ServerSettingsError("cannot read the server settings file " + file.string());
    }
    try {
        // The temporary origin string lives until the constructor is done, which is as long as the
        // readers refer to it. A ServerSettingsError from the constructor passes the handler below
        // unchanged, since its text already starts with the file.
        return ServerSettings(Engine::ParseJson(*text), file.string());
    } catch (const Engine::JsonTextError& error) {
        throw ServerSettingsError("the server settings file " + file.string() + " is not JSON: " + error.what());
    }
}

ServerSettings::ServerSettings(const Json& document, const std::string& origin) {
    if (!document.is_object()) {
        throw ServerSettingsError(origin + ": the settings must be a JSON object");
    }
    // The empty path makes top-level members appear in refusals without a prefix, as "share_uri".
    const Reader reader(document, "", origin);
    _latestVersion = ReadAppVersion(reader.Object("app_version"));
    _shareUri = reader.Text("share_uri");
    _supportTokens = ReadSupportTokens(reader);
    CheckGameParam(reader.Object("game_param"));
    // The const operator[] requires the member to exist, which reading it as an object on the line
    // before has settled. The copy is of the whole object, so members the check does not look at
    // are kept too.
    _gameParam = document["game_param"];
    _economy = Economy::Read(reader.Object("economy"));
    _miner = MinerRules::Read(reader.Object("miner"));
    _wallet = WalletRules::Read(reader.Object("wallet"));
    _team = TeamRules::Read(reader.Object("team"));
    _missions = MissionRules::Read(reader.Object("missions"), _economy);
    // Takes the reader of the whole document, where its neighbours take that of their own section.
    _achievements = AchievementRules::Read(reader, _wallet);
    _accounts = ReadAccounts(reader.Object("accounts"), _economy, _miner);
    // From 64 KiB to 1 GiB.
    _store.pageCacheKibibytes = reader.Object("store").Small("page_cache_kib", 64, 1024 * 1024);
}

}  // namespace Torvane::DevServer
