/*
 * Drives the real client operations against a live server on behalf of the tests. Game calls go
 * through HttpApi and their results are mostly read back from the DataManager singleton, while the
 * identity provider and the ad network are reached by plain JSON posts. Server time is the loop's
 * clock plus a shift that AgeServer raises, so a helper can let minutes pass without waiting.
 */
#include "tests/server/DevServerClientTest.h"

#include "server/store/Database.h"
#include "src/data/DataManager.h"
#include "src/utils/UtilsHttpClient.h"
#include "tests/support/ShippedSettings.h"
#include "tests/support/server/DevServerJson.h"
#include "tools/month/BooksAudit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace Torvane::Testing {

namespace {

// A copy of the shipped settings as `change` leaves them, in `directory`.
std::filesystem::path ChangedSettingsFile(const std::filesystem::path& directory,
                                          const std::function<void(nlohmann::ordered_json&)>& change) {
    auto document = ShippedDocument();
    change(document);
    const auto file = directory / "devserver-settings.json";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is handed to the server.
    std::ofstream(file) << document.dump(2);
    return file;
}

}  // namespace

// The null pointer becomes an empty std::function, which tests as false below and so selects the
// shipped settings file unchanged.
DevServerClientTest::DevServerClientTest() : DevServerClientTest(nullptr) {}

// The clock callback reads serverClockShiftMicros through `this`. The class declares that member
// before `server`, so it is initialized first and destroyed last; keep that order.
DevServerClientTest::DevServerClientTest(const std::function<void(Json&)>& change)
    : server({.port = 0,
              .dataDirectory = directory / "server",
              .requestKey = settings.GetString("request_key"),
              .settingsFile =
                  change ? ChangedSettingsFile(directory.Path(), change) : std::filesystem::path(ShippedSettingsFile()),
              .clock = [this] { return loop().GetClock().UnixMicros() + serverClockShiftMicros.load(); },
              .limits = {},
              .oauthClientId = settings.GetString("oauth_client_id"),
              .demoPlayers = false,
              .drawSeed = 20261226}) {
    // Port 0 leaves the choice of port to the system, so the server has to be started before its
    // origin can be asked for.
    server.Start();
    UseServer(server.Origin(), server.CaFile());
}

Model::PlayerAsset DevServerClientTest::Assets() {
    // The operation files the player's data in DataManager, so the reply itself can be dropped and
    // the assets copied from there.
    Expect(Data::HttpApi::PlayerInfo(nullptr));
    return Data::DataManager::Instance().PlayerData.Get()->Asset;
}

std::int64_t DevServerClientTest::PlayGame(std::int64_t coins, double seconds) {
    Expect(Data::HttpApi::StartGame(nullptr));
    // The start leaves its log id in DataManager, and the settlement must name that id. The
    // server's clock moves between the two calls, so by default the game appears to have lasted
    // 600 seconds.
    const std::int64_t logId = Data::DataManager::Instance().LastGameLogID;
    AgeServer(seconds);
    Expect(Data::HttpApi::GameSettle({.GameLogID = logId, .Coin = coins, .Tokens = {}}, nullptr));
    return logId;
}

std::vector<std::string> DevServerClientTest::UnbalancedBooks() {
    // Reads the server's database file directly rather than through the API, so the audit sees
    // what was really stored.
    DevServer::Database database(directory / "server" / "devserver.db");
    return Month::BooksAudit::Unbalanced(database);
}

void DevServerClientTest::AgeServer(double seconds) {
    // Shifts add up over calls. Scaling comes before the cast, so fractions count: 0.5 seconds
    // adds 500,000 microseconds.
    serverClockShiftMicros += static_cast<std::int64_t>(seconds * 1e6);
}

int DevServerClientTest::LastErrorCode() {
    const auto latest = Utils::UtilsHttpClient::Requests().Last(1);
    if (latest.empty()) {
        throw std::logic_error("no request has finished yet");
    }
    return latest[0].errorCode;
}

std::int64_t DevServerClientTest::ServerUnixSeconds() {
    // The same sum as the server's clock callback, cut to whole seconds, so expected times agree
    // with the server's.
    return (loop().GetClock().UnixMicros() + serverClockShiftMicros.load()) / 1'000'000;
}

std::string DevServerClientTest::NewAccount(const std::string& email, const std::string& name) {
    return PostJson("/identity/accounts", {{"email", email}, {"name", name}})["account"]["subject"];
}

std::string DevServerClientTest::IdTokenFor(const std::string& subject) {
    // The client id comes from the same setting as the server's oauthClientId, so the token is
    // issued for the client this server was set up with.
    return PostJson("/identity/token",
                    {{"subject", subject}, {"client_id", settings.GetString("oauth_client_id")}})["id_token"];
}

std::string DevServerClientTest::ConfirmedImpression(std::int64_t userId) {
    const Json video = PostJson("/adnetwork/fill", {{"placement_id", settings.GetString("ad_placement_id")}});
    const std::string impressionId = video["impression_id"];
    EXPECT_EQ(PostJson("/adnetwork/start", {{"impression_id", impressionId}, {"user_id", userId}})["started"], true);
    // The clock moves by the video's full length between start and completion, so that the server
    // sees it as watched to the end.
    AgeServer(video["video_seconds"].get<double>());
    EXPECT_EQ(PostJson("/adnetwork/complete", {{"impression_id", impressionId}})["rewarded"], true);
    return impressionId;
}

std::int32_t DevServerClientTest::SignIn(const std::string& subject, const std::string& link) {
    // Drops the token of an earlier sign-in, so one test can switch between accounts.
    Data::DataManager::Instance().DelteToken();
    Json login{{"id_token", IdTokenFor(subject)}};
    if (!link.empty()) {
        // The link travels as JSON text inside the JSON: the member holds a string such as
        // {"url":"..."}, not a nested object.
        login["dynamic_link"] = Json{{"url", link}}.dump();
    }
    Expect(Data::HttpApi::FireBaseLogin(login, nullptr));
    // The id returned below is read from UserData, so the user is fetched once the login has
    // succeeded.
    Expect(Data::HttpApi::UserInfo(nullptr));
    return Data::DataManager::Instance().UserData.Get()->UserDetail.ID;
}

std::string DevServerClientTest::InviteLink() {
    Expect(Data::HttpApi::TeamInfo(nullptr));
    // Without an invite code the link simply ends in "code=".
    return "https://torvane.invalid/invite?code=" + Data::DataManager::Instance().Team.Get()->InviteCode.value_or("");
}

DevServerClientTest::Json DevServerClientTest::PostJson(const std::string& path, const Json& body) {
    return PostDevServerJson(server, path, body);
}

}  // namespace Torvane::Testing
