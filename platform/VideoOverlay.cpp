/*
 * Builds the overlay as a scene object with a UIDocument and passes taps to the caller's handlers.
 * Open looks up the parts before it returns, so SetSecondsLeft and OfferClose use them unchecked.
 * The _closing flag tells OnDestroy whether the overlay's own code ended the object; if something
 * else did, gone is called.
 */
#include "platform/VideoOverlay.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Element.h"
#include "engine/ui/UIDocument.h"

#include <stdexcept>

namespace Torvane::Platform {
namespace {

using namespace Engine::UI;

template <class T = Element>
std::shared_ptr<T> Part(const Element& root, std::string_view name) {
    // A view that lacks a needed element fails here with the element's name, not later as a null
    // pointer.
    if (auto part = root.Q<T>(name)) {
        return part;
    }
    throw std::runtime_error("the " + std::string(VideoOverlay::kObjectName) + " view has no element '" +
                             std::string(name) + "'");
}

}  // namespace

std::shared_ptr<VideoOverlay> VideoOverlay::Open(int secondsLeft, Handlers handlers) {
    auto object = Engine::SceneManager::Current().CurrentScene().CreateObject(std::string(kObjectName));
    auto document = object->AddComponent<UIDocument>(std::string(kObjectName));
    auto overlay = object->AddComponent<VideoOverlay>(std::move(handlers));
    try {
        overlay->Fill(document->Root());
    } catch (...) {
        // Set before Destroy, so a failed opening reaches the caller as the exception alone and
        // not through gone as well.
        overlay->_closing = true;
        Engine::GameObject::Destroy(*object);
        throw;
    }
    overlay->SetSecondsLeft(secondsLeft);
    return overlay;
}

void VideoOverlay::Fill(Element& root) {
    _countdown = Part<TextElement>(root, "Countdown");
    _rewardNote = Part<TextElement>(root, "RewardNote");
    _closeButton = Part(root, "CloseButton");
    // Stays hidden until OfferClose shows it in place of the countdown.
    _closeButton->Hide();
    _closeButton->RegisterCallback<ClickEvent>([this](ClickEvent&) {
        if (_handlers.closeTapped) {
            _handlers.closeTapped();
        }
    });
    Part(root, "AdBody")->RegisterCallback<ClickEvent>([this](ClickEvent&) {
        if (_handlers.advertTapped) {
            _handlers.advertTapped();
        }
    });
}

void VideoOverlay::SetSecondsLeft(int seconds) { _countdown->SetText(std::to_string(seconds)); }

void VideoOverlay::OfferClose() {
    _countdown->Hide();
    _rewardNote->SetText("Reward earned");
    _closeButton->Show();
}

void VideoOverlay::Close() {
    // Must come before Destroy, or OnDestroy would report this requested close as gone.
    _closing = true;
    Engine::GameObject::Destroy(GetGameObject());
}

void VideoOverlay::OnDestroy() {
    if (!_closing && _handlers.gone) {
        _handlers.gone();
    }
}

}  // namespace Torvane::Platform
