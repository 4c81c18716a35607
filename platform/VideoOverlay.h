#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Torvane::Engine::UI {
class Element;
class TextElement;
}  // namespace Torvane::Engine::UI

namespace Torvane::Platform {

// The full-screen "video" of the local rewarded-video SDK: a scene object "VideoOverlay" whose
// document covers the current scene's others, with the seconds left ("Countdown"), the advert
// ("AdBody", which takes clicks) and "CloseButton", shown once the reward is earned. Main thread.
class VideoOverlay : public Engine::Component {
public:
    static constexpr std::string_view kObjectName = "VideoOverlay";

    struct Handlers {
        std::function<void()> closeTapped;
        std::function<void()> advertTapped;
        // The overlay went without Close: its scene changed.
        std::function<void()> gone;
    };

    // Throws std::runtime_error when the view lacks one of its parts.
    static std::shared_ptr<VideoOverlay> Open(int secondsLeft, Handlers handlers);

    explicit VideoOverlay(Handlers handlers) : _handlers(std::move(handlers)) {}

    void SetSecondsLeft(int seconds);
    // The countdown gives way to the close button.
    void OfferClose();
    void Close();

protected:
    void OnDestroy() override;

private:
    void Fill(Engine::UI::Element& root);

    Handlers _handlers;
    std::shared_ptr<Engine::UI::TextElement> _countdown;
    std::shared_ptr<Engine::UI::TextElement> _rewardNote;
    std::shared_ptr<Engine::UI::Element> _closeButton;
    bool _closing = false;
};

}  // namespace Torvane::Platform
