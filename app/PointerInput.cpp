/*
 * Feeds one pointer to two receivers: the current UI panel, if there is one, and then the current
 * scene's touch input. The panel gets the screen point as it is, the touch input a flipped one.
 */
#include "app/PointerInput.h"

#include "engine/core/Device.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UIDocument.h"

namespace Torvane::App {
namespace {

using Engine::UI::Point;

constexpr int kFinger = 0;

// Touches count y up from the bottom of the screen.
Engine::Vector2 TouchPosition(Point screen) {
    // On a screen 1920 pixels high, y 100 from the top becomes 1820 from the bottom. Without a
    // device the default height stands in.
    const int screenHeight =
        Engine::Device::Exists() ? Engine::Device::Current().ScreenHeight() : Engine::Device::kDefaultScreenHeight;
    const auto height = static_cast<float>(screenHeight);
    return {screen.x, height - screen.y};
}

}  // namespace

void PointerInput::Down(Point screen) {
    if (auto panel = Engine::UI::UIDocument::CurrentPanel()) {
        panel->PointerDown(screen);
    }
    Engine::SceneManager::Current().GetInput().PressTouch(kFinger, TouchPosition(screen));
}

void PointerInput::Move(Point screen) {
    if (auto panel = Engine::UI::UIDocument::CurrentPanel()) {
        panel->PointerMove(screen);
    }
    Engine::SceneManager::Current().GetInput().MoveTouch(kFinger, TouchPosition(screen));
}

void PointerInput::Up(Point screen) {
    if (auto panel = Engine::UI::UIDocument::CurrentPanel()) {
        panel->PointerUp(screen);
    }
    Engine::SceneManager::Current().GetInput().ReleaseTouch(kFinger, TouchPosition(screen));
}

}  // namespace Torvane::App
