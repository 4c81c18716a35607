#include "tests/server/DevServerClientTest.h"

#include "src/utils/UtilsHttpClient.h"
#include "tests/support/DevServerJson.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Torvane::Testing {

DevServerClientTest::DevServerClientTest()
    : server({.port = 0,
              .dataDirectory = directory / "server",
              .requestKey = settings.GetString("request_key"),
              .settingsFile = std::filesystem::path(TORVANE_ASSETS_DIR) / "devserver" / "settings.json",
              .clock = [this] { return loop().GetClock().UnixMicros() + serverClockShiftMicros.load(); },
              .limits = {},
              .oauthClientId = settings.GetString("oauth_client_id")}) {
    server.Start();
    UseServer(server.Origin(), server.CaFile());
}

void DevServerClientTest::AgeServer(double seconds) {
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
    return (loop().GetClock().UnixMicros() + serverClockShiftMicros.load()) / 1'000'000;
}

DevServerClientTest::Json DevServerClientTest::PostJson(const std::string& path, const Json& body) {
    return PostDevServerJson(server, path, body);
}

}  // namespace Torvane::Testing
