/*
 * Builds a game backend in the test's own process and talks to it by passing requests straight to
 * its handler, so no socket is involved. Endpoint calls go through one path that adds the client's
 * members, encrypts the request and decrypts the reply; the ad network steps send plain JSON. The
 * backend, the requests' timestamps and the video helper share one clock, which moves only when a
 * test advances it.
 */
#include "tests/server/BackendTest.h"

#include "server/store/Database.h"
#include "tests/support/ShippedSettings.h"
#include "tools/month/BooksAudit.h"

#include <fstream>

namespace Torvane::DevServer {

BackendTest::BackendTest() : BackendTest(Testing::ShippedDocument()) {}

BackendTest::BackendTest(const Json& settingsDocument) : _settings(settingsDocument) { Restart(); }

// The old backend is destroyed before the new one is built, so two never hold the data directory
// at once. The clock, seed and demo flag are read from the fixture here, so a test that changes
// the seed or the flag must call this again for it to count.
void BackendTest::Restart() {
    _backend.reset();
    _backend = std::make_unique<GameBackend>(GameBackend::Options{.dataDirectory = _directory / "data",
                                                                  .requestKey = "Tv9kQ",
                                                                  .clock = [this] { return _clockMicros.load(); },
                                                                  .oauthClientId = kClientId,
                                                                  .demoPlayers = _demoPlayers,
                                                                  .drawSeed = _drawSeed},
                                             ServerSettings(_settings));
    _backend->SetOrigin(kOrigin);
}

std::vector<std::string> BackendTest::UnbalancedBooks() {
    Database database(_directory / "data" / "devserver.db");
    return Month::BooksAudit::Unbalanced(database);
}

BackendTest::Reply BackendTest::Call(const std::string& path, Json parameters, const std::string& deviceId) {
    // The timestamp counts seconds from year 1, not 1970: at the starting clock, 1,700,000,000 +
    // 62,135,596,800 = 63,835,596,800. These assignments replace members of the same name in
    // `parameters`; new ones are appended, as the JSON type keeps insertion order.
    parameters["ts"] = Now() + 62'135'596'800;
    parameters["platform"] = "linuxplayer";
    parameters["version"] = "1.0.0";
    parameters["deviceID"] = deviceId;
    parameters["lang"] = "en";
    const std::string body = Json{{"enc", _envelope.Encrypt(parameters.dump(2))}}.dump(2);
    const HttpReply http = _backend->Handle({"POST", path, body});
    EXPECT_EQ(http.status, 200) << path << ": " << http.body;
    const Json reply = Json::parse(http.body);
    return {reply["error"].get<int>(), reply["message"].get<std::string>(),
            Json::parse(_envelope.Decrypt(reply["data"]["enc"].get<std::string>()))};
}

BackendTest::Reply BackendTest::CallAs(const std::string& token, const std::string& path, Json parameters) {
    parameters["token"] = token;
    return Call(path, std::move(parameters));
}

std::string BackendTest::GuestToken(const std::string& deviceId) {
    const Reply reply = Call("/api/v1/login/anonymous", Json::object(), deviceId);
    EXPECT_EQ(reply.error, 0) << reply.message;
    return reply.data.value("token", "");
}

std::int64_t BackendTest::UserIdOf(const std::string& token) {
    return CallAs(token, "/api/v1/user/info").data["user"]["id"].get<std::int64_t>();
}

// The status is returned unchecked, so a test can also expect a refusal.
std::pair<int, BackendTest::Json> BackendTest::AdNetworkStep(const std::string& step, const Json& body) {
    const HttpReply reply = _backend->Handle({"POST", "/adnetwork/" + step, body.dump()});
    return {reply.status, Json::parse(reply.body)};
}

std::string BackendTest::WatchVideo(std::int64_t userId) {
    const auto [filled, video] = AdNetworkStep("fill", {{"placement_id", "rewarded-main"}});
    EXPECT_EQ(filled, 200) << video;
    const std::string impressionId = video.value("impression_id", "");
    const Json started = AdNetworkStep("start", {{"impression_id", impressionId}, {"user_id", userId}}).second;
    EXPECT_EQ(started.value("started", false), true) << started;
    // The clock has to move between start and complete, so that the video's full length has passed
    // on the server's clock; 30 seconds add 30,000,000 microseconds.
    Advance(video.value("video_seconds", 0.0));
    const Json completed = AdNetworkStep("complete", {{"impression_id", impressionId}}).second;
    EXPECT_EQ(completed.value("rewarded", false), true) << completed;
    return impressionId;
}

}  // namespace Torvane::DevServer
