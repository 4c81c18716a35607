/*
 * Downloads a picture and sets it as an element's background. A missing reply, an unsuccessful
 * status and a decoding error all end in the same log line, and the style is touched only once
 * decoding has succeeded.
 */
#include "src/ui/custom_controls/UrlImage.h"

#include "engine/core/Log.h"
#include "engine/core/Picture.h"
#include "engine/core/Settings.h"
#include "engine/net/WebClient.h"

#include <exception>

namespace Torvane::UI::CustomControls {

UrlImage::UrlImage(std::shared_ptr<Engine::UI::Element> element, std::string url)
    : _element(std::move(element)), _url(std::move(url)) {}

// Load is static and takes both values into its own coroutine frame, so a load that has been
// created does not need this object any more.
Engine::Task<void> UrlImage::LoadImage() const { return Load(_element, _url); }

Engine::Task<void> UrlImage::Load(std::shared_ptr<Engine::UI::Element> element, std::string url) {
    auto request = Engine::WebRequest::Get(std::move(url));
    // The dev server's pictures come over the same TLS origin as the API, so the same CA is trusted.
    request.extraCaFile = Engine::Settings::Current().GetString("ca_file");
    const Engine::WebResponse response = co_await Engine::WebClient::Current().Send(std::move(request));
    std::string error;
    if (!response.HasReply()) {
        error = response.error;
    } else if (!response.IsSuccessStatus()) {
        error = "HTTP status " + std::to_string(response.status);
    } else {
        try {
            auto picture = std::make_shared<const Engine::Picture>(Engine::PictureDecoder::Decode(response.body));
            element->Style().SetBackgroundImage({std::move(picture), {}});
            co_return;
        } catch (const std::exception& decodeError) {
            // Copied, because the exception may end with this handler, before the log line below
            // is written.
            error = decodeError.what();
        }
    }
    Engine::Log::Error("Failed to load image: " + error);
}

}  // namespace Torvane::UI::CustomControls
