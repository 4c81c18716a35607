/*
 * Sends encrypted requests to a router that holds only the config endpoints, with no game backend
 * or store behind it. The tests read the decrypted replies as the client would: the game
 * parameters go through the client's own model, and the version check is tried with older, equal,
 * newer, malformed and missing values. The last test also listens to the log, because a refused
 * version is text from outside that ends up both there and in the reply.
 */
#include "server/endpoints/Config.h"

#include "engine/core/Log.h"
#include "src/model/GameParam.h"
#include "src/model/RandomSource.h"
#include "tests/support/ShippedSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

using Testing::ShippedDocument;

class ConfigEndpointsTest : public ::testing::Test {
protected:
    // The default argument serves the tests here; a derived fixture can pass a settings document
    // of its own.
    explicit ConfigEndpointsTest(const Json& document = ShippedDocument()) {
        AddConfigEndpoints(_router, ServerSettings(document));
    }

    // The reply of `path` to a request with these parameters, its "data" decrypted.
    Json Call(const std::string& path, const Json& parameters) const {
        const auto body = Json{{"enc", _envelope.Encrypt(parameters.dump(2))}}.dump(2);
        Json reply = Json::parse(_router.Handle({"POST", path, body}).body);
        // Refusals go through this line as well, so they too must carry an encrypted "data"
        // member.
        reply["data"] = Json::parse(_envelope.Decrypt(reply["data"]["enc"].get<std::string>()));
        return reply;
    }

    static Json ClientParameters(const std::string& version) {
        return {{"ts", 63'900'000'000},
                {"platform", "linuxplayer"},
                {"version", version},
                {"deviceID", "d"},
                {"lang", "en"}};
    }

    Envelope _envelope{"Tv9kQ"};
    // The router's envelope needs the same key as `_envelope`, or neither side could read the
    // other. Its clock stands still at 0.
    Router _router{Envelope("Tv9kQ"), [] { return std::int64_t{0}; }};
};

TEST_F(ConfigEndpointsTest, AppConfigCarriesAGameTheClientCanPlay) {
    const Json reply = Call("/api/v1/config/app_config", ClientParameters("1.0.0"));

    ASSERT_EQ(reply["error"], 0);
    const Json& config = reply["data"]["config"];
    ASSERT_EQ(config.size(), 3u);
    EXPECT_EQ(config["support-tokens"], "usdt,weth,wbtc,matic");
    EXPECT_EQ(config["share_uri"], "https://torvane.invalid/invite?code=");
    // The game parameters travel as JSON text inside a JSON string, so they are parsed a second
    // time, here by the model the game itself uses.
    const auto game = Model::GameParam::FromJsonText(config["game-param"].get<std::string>());

    std::set<std::string> symbols;
    for (const auto& token : game.BarrelTokenParams) {
        symbols.insert(token.Symbol);
    }
    EXPECT_EQ(symbols, (std::set<std::string>{"usdt", "weth", "wbtc", "matic"}));
    std::set<Model::PropType> props;
    for (const auto& prop : game.BarrelPropParams) {
        props.insert(prop.Prop);
    }
    EXPECT_EQ(props, (std::set{Model::PropType::Multi, Model::PropType::Scatter, Model::PropType::Bomb}));
    // Harder with every level, never without barrels: from a fresh player to a long game.
    for (int level = 1; level <= 60; ++level) {
        // Each level is compared with the one before it, so the loop from 1 to 60 covers levels 0
        // to 60. The strict comparisons also fail if a value levels off, and the interval must
        // stay above 0.1 at every level.
        EXPECT_LT(game.GetBarrelSpawnInterval(level), game.GetBarrelSpawnInterval(level - 1));
        EXPECT_GT(game.GetBarrelSpawnInterval(level), 0.1f);
        EXPECT_GT(game.GetBarrelSpeed(level), game.GetBarrelSpeed(level - 1));
        EXPECT_GT(game.GetBarrelHealth(level), game.GetBarrelHealth(level - 1));
    }
    // The fixed seed makes all 500 draws the same on every run, so a rare reward cannot make the
    // test fail now and then.
    Model::RandomSource random(7);
    std::set<std::string> kinds;
    for (int barrel = 0; barrel < 500; ++barrel) {
        const auto reward = game.GetBarrelReward(5, random);
        // A token is named by its symbol, while all props share one name and the rest count as
        // coins. That makes 4 tokens + 1 prop + 1 coin = 6 kinds.
        kinds.insert(reward.Symbol ? *reward.Symbol : reward.Prop != Model::PropType::None ? "prop" : "coin");
        EXPECT_NE(reward, Model::BarrelReward{}) << "a barrel that pays nothing";
    }
    EXPECT_EQ(kinds.size(), 6u) << "coins, a prop and each of the four tokens";
}

// Versions have to be compared by their numeric parts, with a missing part counted as 0. "1.0"
// therefore equals "1.0.0" and gets no offer, although as plain text it would sort before it.
TEST_F(ConfigEndpointsTest, CheckAppVersionOffersTheLatestToOlderClientsOnly) {
    for (const auto& [version, offered] : std::vector<std::pair<std::string, bool>>{
             {"0.9.12", true}, {"0.10", true}, {"1.0", false}, {"1.0.0", false}, {"1.0.1", false}}) {
        const Json reply = Call("/api/v1/config/check_app_version", ClientParameters(version));

        ASSERT_EQ(reply["error"], 0) << version;
        EXPECT_EQ(reply["data"]["has_new_version"], offered) << version;
        // The release is described in full even when it is not offered. Objects of this JSON type
        // compare in member order, so the order listed here matters too.
        EXPECT_EQ(reply["data"]["version"], Json({{"version", "1.0.0"},
                                                  {"version_lt", "1.0.0"},
                                                  {"platform", "linuxplayer"},
                                                  {"channel", "dev"},
                                                  {"update_type", 1},
                                                  {"update_mode", 1},
                                                  {"content", "Torvane 1.0.0: the first release."},
                                                  {"release_at", 1766448000},
                                                  {"url", "https://torvane.invalid/download"}}));
    }
}

TEST_F(ConfigEndpointsTest, CheckAppVersionRefusesAClientWithoutAReadableVersion) {
    // Only the platform is removed and the version stays readable, so the refusal can be put down
    // to the missing member.
    Json withoutPlatform = ClientParameters("1.0.0");
    withoutPlatform.erase("platform");

    const Json malformed = Call("/api/v1/config/check_app_version", ClientParameters("1.0-beta"));
    const Json missing = Call("/api/v1/config/check_app_version", withoutPlatform);

    EXPECT_EQ(malformed["error"], static_cast<int>(ErrorCode::InvalidParameter));
    EXPECT_EQ(malformed["message"], "\"1.0-beta\" is not a version such as 1.0.2");
    EXPECT_EQ(missing["error"], static_cast<int>(ErrorCode::InvalidParameter));
    EXPECT_EQ(missing["message"], "the request needs the text parameter \"platform\"");
}

TEST_F(ConfigEndpointsTest, AHostileVersionComesBackEscapedAndCutInTheReplyAndTheLog) {
    Engine::Log::SetEnabled(true);
    std::vector<std::string> logged;
    const int sink = Engine::Log::AddSink([&](const Engine::LogLine& line) { logged.push_back(line.text); });
    const Json reply = Call("/api/v1/config/check_app_version",
                            ClientParameters("1\n2026-01-01 ERROR forged\x1b[2J" + std::string(5000, '9')));
    // The sink writes to the local `logged`, so it is removed before that vector goes out of
    // scope, and before an assertion can leave the test early.
    Engine::Log::RemoveSink(sink);

    // Without a logged line the loop below would check nothing and still pass.
    ASSERT_FALSE(logged.empty());
    // The cut counts characters before escaping: 29 up to the "J" and three of the 5000 nines make
    // 32. The line break and the escape character appear as visible text.
    EXPECT_EQ(reply["message"], "\"1\\n2026-01-01 ERROR forged\\x1b[2J999...\" is not a version such as 1.0.2");
    for (const auto& line : logged) {
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        // The version alone has over 5000 characters, so a line below 300 shows that the log
        // received the shortened text.
        EXPECT_LT(line.size(), 300u) << line.substr(0, 80);
    }
}

}  // namespace
}  // namespace Torvane::DevServer
