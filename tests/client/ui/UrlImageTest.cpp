/*
 * Checks how a downloaded picture becomes an element's background. The fixture installs a small
 * decoder and a certificate setting; Load queues one web reply, starts the download and waits for
 * it to end. The tests then read the request that was sent, the element's style and the log.
 */
#include "engine/core/Picture.h"
#include "src/ui/custom_controls/UrlImage.h"
#include "tests/client/ui/ClientUiTest.h"

namespace Torvane::UI::CustomControls {
namespace {

using namespace Engine::UI;
using Engine::WebResponse;

class UrlImageTest : public Testing::ClientUiTest {
protected:
    UrlImageTest() {
        settings.Set("ca_file", (directory / "ca.pem").string());
        // Stands in for the backend's PNG and JPEG decoder.
        Engine::PictureDecoder::Install([](std::string_view bytes) {
            // Any other body throws, so a reply with status 200 can still fail at the decoding
            // step.
            if (bytes != "PNG") {
                throw std::runtime_error("not a picture");
            }
            // The sides differ, so a height of 3 cannot be a width read by mistake.
            return Engine::Picture(2, 3);
        });
    }
    // The decoder is installed for the whole process and would otherwise stay in place for later
    // tests.
    ~UrlImageTest() override { Engine::PictureDecoder::Install(nullptr); }

    void Load(const std::shared_ptr<Element>& element, WebResponse response) {
        // The reply has to be queued before the download starts, since the request takes its
        // answer from this queue.
        web.Push(std::move(response));
        auto task = UrlImage(element, "https://127.0.0.1:8443/static/avatar-3.png").LoadImage();
        Await(task);
    }
};

TEST_F(UrlImageTest, ADownloadedPictureBecomesTheBackground) {
    auto avatar = std::make_shared<Element>();
    Load(avatar, WebResponse::Reply(200, "PNG"));

    const auto* image = avatar->Style().Find(StyleProperty::BackgroundImage);
    ASSERT_NE(image, nullptr);
    const auto& picture = std::get<BackgroundImage>(*image).picture;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->height, 3);
    ASSERT_EQ(web.Requests().size(), 1u);
    EXPECT_EQ(web.Requests()[0].method, "GET");
    EXPECT_EQ(web.Requests()[0].url, "https://127.0.0.1:8443/static/avatar-3.png");
    EXPECT_EQ(web.Requests()[0].extraCaFile, (directory / "ca.pem").string());
}

TEST_F(UrlImageTest, AFailedDownloadIsLoggedAndLeavesTheElementAsItWas) {
    struct Case {
        WebResponse response;
        const char* logged;
    };
    // One case for each step that can fail: the connection, the HTTP status and the decoding. The
    // message names the step's own reason.
    const std::vector<Case> cases = {
        {WebResponse::Failure("Could not connect"), "Failed to load image: Could not connect"},
        {WebResponse::Reply(404, "gone"), "Failed to load image: HTTP status 404"},
        {WebResponse::Reply(200, "<html>"), "Failed to load image: not a picture"},
    };
    for (const auto& [response, logged] : cases) {
        auto avatar = std::make_shared<Element>();
        // An image is set beforehand, so a failure that cleared or replaced the background would
        // show.
        avatar->Style().SetBackgroundImage({nullptr, "avatar-1"});
        Load(avatar, response);
        EXPECT_TRUE(LogContains(logged)) << logged;
        EXPECT_EQ(std::get<BackgroundImage>(*avatar->Style().Find(StyleProperty::BackgroundImage)).sprite, "avatar-1");
    }
}

}  // namespace
}  // namespace Torvane::UI::CustomControls
