/*
 * Checks which request targets the picture handler answers, first by calling it directly with a
 * table of methods and targets, then through a running DevServer over HTTPS. Both tests compare
 * the served bytes with the picture in the assets directory, so they need the real sprites on
 * disk. The second test also checks that the game API on the same origin still refuses a GET.
 */
#include "server/http/StaticFiles.h"

#include "engine/core/FileBytes.h"
#include "server/DevServer.h"
#include "tests/server/HttpsTestClient.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace Torvane::DevServer {
namespace {

const std::filesystem::path kAssets = TORVANE_ASSETS_DIR;
const std::filesystem::path kSprites = kAssets / "sprites";

TEST(StaticFilesTest, ServesOnlyTheAvatarAndCardPicturesOfTheSpritesDirectory) {
    const StaticFiles files(kSprites);
    struct Case {
        std::string method;
        std::string target;
        int status;
    };
    // The query plays no part in finding the picture, so ?size=256 still gives 200. A name that
    // does not match exactly, down to the case of its extension, is a 404, and so is a path that
    // climbs out of the directory, with plain or encoded slashes. Only the wrong method gives 405.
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
    EXPECT_EQ(avatar.body, Engine::ReadFileBytes(kSprites / "avatar-3.png").value());
}

TEST(StaticFilesTest, TheDevServerServesPicturesOverItsTlsOriginBesideTheGameApi) {
    Testing::TemporaryDirectory directory;
    DevServer::Options options;
    options.dataDirectory = directory / "data";
    options.requestKey = "Tv9kQ";
    options.settingsFile = kAssets / "devserver" / "settings.json";
    options.clock = [] { return std::int64_t{1'700'000'000'000'000}; };
    DevServer server(std::move(options));
    server.Start();
    Testing::HttpsTestClient client(server.CaFile());

    const auto picture = client.Get(server.Origin() + StaticFiles::PathOf("card-picture-2"));
    // If the transfer itself fails, the status and body mean nothing, so the test stops here.
    ASSERT_EQ(picture.code, CURLE_OK) << curl_easy_strerror(picture.code);
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.body, Engine::ReadFileBytes(kAssets / "sprites" / "card-picture-2.png").value());
    // By default libcurl folds plain ../ segments away before sending; with the slashes encoded
    // the target reaches the server as written.
    EXPECT_EQ(client.Get(server.Origin() + "/static/..%2F..%2Fsettings.json").status, 404);
    EXPECT_EQ(client.Get(server.Origin() + "/api/v1/config/app_config").status, 405)
        << "the game API still takes POST only";
}

}  // namespace
}  // namespace Torvane::DevServer
