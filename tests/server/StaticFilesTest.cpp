#include "server/StaticFiles.h"

#include "server/CertificateAuthority.h"
#include "server/HttpsServer.h"
#include "server/Router.h"
#include "tests/server/HttpsTestClient.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace Torvane::DevServer {
namespace {

const std::filesystem::path kSprites = std::filesystem::path(TORVANE_ASSETS_DIR) / "sprites";

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

TEST(StaticFilesTest, ServesOnlyTheAvatarAndCardPicturesOfTheSpritesDirectory) {
    const StaticFiles files(kSprites);
    struct Case {
        std::string method;
        std::string target;
        int status;
    };
    const std::vector<Case> cases = {
        {"GET", "/static/avatar-3.png", 200},
        {"GET", "/static/card-picture-6.png?size=256", 200},
        {"GET", "/static/avatar-99.png", 404},
        {"GET", "/static/panel.png", 404},
        {"GET", "/static/avatar-.png", 404},
        {"GET", "/static/avatar-1.PNG", 404},
        {"GET", "/static/avatar-1", 404},
        {"GET", "/static/", 404},
        {"GET", "/static/../settings.json", 404},
        {"GET", "/static/..%2Fsettings.json", 404},
        {"GET", "/static/avatar-1.png/../../settings.json", 404},
        {"GET", "/static//etc/passwd", 404},
        {"GET", "/static/avatar-1/../../../devserver/settings.json", 404},
        {"POST", "/static/avatar-3.png", 405},
    };
    for (const auto& [method, target, status] : cases) {
        const HttpReply reply = files.Handle({method, target, ""});
        EXPECT_EQ(reply.status, status) << method << " " << target;
        if (status != 200) {
            EXPECT_EQ(reply.contentType, "text/plain") << target;
        }
    }
    const HttpReply avatar = files.Handle({"GET", StaticFiles::PathOf("avatar-3"), ""});
    EXPECT_EQ(avatar.contentType, "image/png");
    EXPECT_EQ(avatar.body, FileBytes(kSprites / "avatar-3.png"));
}

TEST(StaticFilesTest, TheRouterServesPicturesOverTheApisTlsOriginAndKeepsItsEndpoints) {
    Testing::TemporaryDirectory directory;
    const CertificateAuthority authority(directory.Path());
    Router router(Envelope("Tv9kQ"), [] { return std::int64_t{1'700'000'000'000'000}; });
    router.Add("/api/v1/ping", [](const EndpointRequest&) { return nlohmann::ordered_json::object(); });
    AddStaticFiles(router, kSprites);
    HttpsServer::Options options;
    options.certificateFile = authority.CertificateFile();
    options.privateKeyFile = authority.PrivateKeyFile();
    HttpsServer server(std::move(options), [&router](const HttpRequest& request) { return router.Handle(request); });
    const std::string origin = "https://127.0.0.1:" + std::to_string(server.Port());
    Testing::HttpsTestClient client(authority.CaFile());

    const auto picture = client.Get(origin + "/static/card-picture-2.png");
    ASSERT_EQ(picture.code, CURLE_OK) << curl_easy_strerror(picture.code);
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.body, FileBytes(kSprites / "card-picture-2.png"));
    EXPECT_EQ(client.Get(origin + "/static/../../assets/settings.json").status, 404);
    EXPECT_EQ(client.Get(origin + "/api/v1/ping").status, 405) << "the game API still takes POST only";
    server.Stop();
}

}  // namespace
}  // namespace Torvane::DevServer
