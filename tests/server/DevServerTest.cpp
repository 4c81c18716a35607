/*
 * Runs the whole server on real sockets and checks it from outside: its replies to both request
 * forms, its handling of malformed, oversized, slow and wrongly encrypted input, and its starting
 * and stopping. Each test builds its options on a temporary directory, and clients verify the
 * server through the CA file it writes there. Parameters and results cross the wire encrypted
 * under one key, which the options and the fixture's envelope must share.
 */
#include "server/DevServer.h"

#include "engine/core/AtomicFile.h"
#include "server/http/EndpointError.h"
#include "server/http/Envelope.h"
#include "tests/server/HttpsTestClient.h"
#include "tests/server/RawConnection.h"
#include "tests/support/ShippedSettings.h"
#include "tests/support/TemporaryDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

namespace Torvane::DevServer {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using Testing::HttpsTestClient;
using Testing::RawConnection;

class DevServerTest : public ::testing::Test {
protected:
    // The request key has to match `_envelope` below, or Post could not decrypt a reply. The clock
    // counts microseconds and stands still at second 1,700,000,000, so replies do not depend on
    // when the test runs.
    DevServer::Options Options(ConnectionLimits limits = {}) const {
        return {.port = 0,
                .dataDirectory = _directory / "data",
                .requestKey = "Tv9kQ",
                .settingsFile = Testing::ShippedSettingsFile(),
                .clock = [] { return std::int64_t{1'700'000'000'000'000}; },
                .limits = limits,
                .oauthClientId = "test-client.apps.local",
                .demoPlayers = false};
    }

    // The parameters the client sends with every request, in its order.
    static Json ClientParameters() {
        return {{"ts", 63'900'000'000},
                {"platform", "linuxplayer"},
                {"version", "0.9.0"},
                {"deviceID", "device"},
                {"lang", "en"}};
    }

    // Carries nothing but "enc". The envelope is a parameter so that a test can encrypt under a
    // key the server does not have.
    std::string ReleaseBody(const Json& parameters, const Envelope& envelope) const {
        return Json{{"enc", envelope.Encrypt(parameters.dump(2))}}.dump(2);
    }
    std::string DevelopmentBody(Json parameters) const {
        // The right side of an assignment is evaluated first (since C++17), so the encrypted text
        // holds the parameters without an "enc" member. The parameter is a copy, so the caller's
        // object stays as it was.
        parameters["enc"] = _envelope.Encrypt(parameters.dump(2));
        return parameters.dump(2);
    }

    // The reply to `body` with its "data" decrypted.
    Json Post(HttpsTestClient& client, const DevServer& server, const std::string& path, const std::string& body) {
        const auto response = client.Post(server.Origin() + path, body);
        EXPECT_EQ(response.code, CURLE_OK) << curl_easy_strerror(response.code);
        // Status 200 does not mean the request was granted: a refusal can come with 200 too and is
        // told by "error", which callers check themselves.
        EXPECT_EQ(response.status, 200) << response.body;
        Json reply = Json::parse(response.body);
        reply["data"] = Json::parse(_envelope.Decrypt(reply["data"]["enc"].get<std::string>()));
        return reply;
    }

    // Belongs to the fixture and so outlives the servers, which are locals of the test bodies.
    Testing::TemporaryDirectory _directory;
    Envelope _envelope{"Tv9kQ"};
};

TEST_F(DevServerTest, ServesTheConfigurationInBothEnvelopeFormsOverVerifiedTls) {
    DevServer server(Options());
    server.Start();
    HttpsTestClient client(server.CaFile());

    const Json release = Post(client, server, "/api/v1/config/app_config", ReleaseBody(ClientParameters(), _envelope));
    const Json development = Post(client, server, "/api/v1/config/app_config", DevelopmentBody(ClientParameters()));
    const Json version = Post(client, server, "/api/v1/config/check_app_version", DevelopmentBody(ClientParameters()));

    EXPECT_EQ(server.Origin(), "https://127.0.0.1:" + std::to_string(server.Port()));
    EXPECT_EQ(server.CaFile(), _directory / "data" / "ca.pem");
    EXPECT_EQ(release["error"], 0);
    EXPECT_EQ(release["message"], "");
    EXPECT_EQ(release["data"]["config"]["support-tokens"], "usdt,weth,wbtc,matic");
    // The value is JSON text inside the JSON, so it takes a second parse to get at the object.
    EXPECT_TRUE(Json::parse(release["data"]["config"]["game-param"].get<std::string>()).is_object());
    // Compares the whole reply, so the plain copies of the parameters beside "enc" must make no
    // difference.
    EXPECT_EQ(development, release);
    EXPECT_EQ(version["data"]["has_new_version"], true);
}

TEST_F(DevServerTest, SurvivesGarbageAndServesTheNextGoodRequest) {
    ConnectionLimits limits;
    limits.timeout = 300ms;  // short, for the slow sender
    DevServer server(Options(limits));
    server.Start();
    // Each case below ends with this call on a fresh connection, so harm done by the bad input
    // shows up in the case that caused it.
    const auto good = [&] {
        HttpsTestClient client(server.CaFile());
        return Post(client, server, "/api/v1/config/app_config", ReleaseBody(ClientParameters(), _envelope));
    };
    // A fixed seed makes the noise the same on each run, so a failure can be repeated.
    std::mt19937 random(4);
    std::string noise(8192, '\0');
    for (char& byte : noise) {
        byte = static_cast<char>(random());
    }

    {
        SCOPED_TRACE("random bytes");
        RawConnection connection(server.Port());
        // The noise arrives where a TLS handshake is due. What comes back is not checked, just
        // that the server closes the connection.
        connection.Send(noise);
        connection.ReadUntilClosed();
        EXPECT_EQ(good()["error"], 0);
    }
    {
        SCOPED_TRACE("random bytes over TLS");
        RawConnection connection(server.Port());
        connection.StartTls(server.CaFile());
        connection.Send(noise);
        // Here the handshake succeeds and the noise reaches the HTTP layer, which can still
        // answer. Twelve characters cover the version and status and leave out the reason phrase.
        EXPECT_EQ(connection.ReadUntilClosed().substr(0, 12), "HTTP/1.1 400");
        EXPECT_EQ(good()["error"], 0);
    }
    {
        SCOPED_TRACE("a huge body");
        // 8 << 20 is 8,388,608 bytes. The expected 413 is about size, although the text would not
        // be valid JSON either.
        const auto response = HttpsTestClient(server.CaFile())
                                  .Post(server.Origin() + "/api/v1/config/app_config", std::string(8 << 20, '{'));
        EXPECT_EQ(response.status, 413);
        EXPECT_EQ(good()["error"], 0);
    }
    {
        SCOPED_TRACE("a slow sender");
        RawConnection connection(server.Port());
        connection.StartTls(server.CaFile());
        // Announces 300 bytes but sends one. After the 300 ms limit the server closes the
        // connection without a reply, hence the empty string below.
        connection.Send("POST /api/v1/config/app_config HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 300\r\n\r\n{");
        EXPECT_EQ(connection.ReadUntilClosed(), "");
        EXPECT_EQ(good()["error"], 0);
    }
    {
        SCOPED_TRACE("a wrong key");
        // The body is well formed and differs just in its key, so it gets through HTTP and is
        // refused by the envelope, with the reason in the reply's "message".
        const auto response = HttpsTestClient(server.CaFile())
                                  .Post(server.Origin() + "/api/v1/config/app_config",
                                        ReleaseBody(ClientParameters(), Envelope("wrong")));
        const Json reply = Json::parse(response.body);
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(reply["error"], static_cast<int>(ErrorCode::BadRequest));
        // Compares just the beginning, which leaves room for further detail after it.
        EXPECT_THAT(reply["message"].get<std::string>(),
                    ::testing::StartsWith("cannot read the request: the member \"enc\" cannot be decrypted"));
        EXPECT_EQ(good()["error"], 0);
    }
}

TEST_F(DevServerTest, StartsAgainOnItsDataDirectoryWithTheSameCa) {
    DevServer server(Options());
    server.Start();
    const auto ca = Engine::AtomicFile::Read(server.CaFile());
    server.Stop();

    EXPECT_FALSE(server.IsRunning());
    EXPECT_THROW(server.Origin(), std::logic_error);
    // The same object can be started again after Stop. The CA file must keep its exact content, so
    // that clients which trusted it before still can.
    server.Start();
    EXPECT_EQ(Engine::AtomicFile::Read(server.CaFile()), ca);
    HttpsTestClient client(server.CaFile());
    EXPECT_EQ(Post(client, server, "/api/v1/config/app_config", ReleaseBody(ClientParameters(), _envelope))["error"],
              0);
    // The server is running at this point, and a second Start is an error rather than a silent
    // success.
    EXPECT_THROW(server.Start(), std::logic_error);
}

TEST_F(DevServerTest, RefusesToStartOnSettingsItCannotRunOn) {
    auto options = Options();
    options.settingsFile = _directory / "settings.json";
    // The file exists and is valid JSON but lacks what the server needs, so this tests the check
    // of the content. The constructor accepts the options; the error comes from Start.
    Engine::AtomicFile::Write(options.settingsFile, R"({"app_version": {}})");
    DevServer server(options);

    EXPECT_THROW(server.Start(), std::runtime_error);
    EXPECT_FALSE(server.IsRunning());
}

}  // namespace
}  // namespace Torvane::DevServer
