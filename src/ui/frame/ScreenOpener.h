#pragma once

#include "engine/scene/GameObject.h"
#include "src/ui/frame/ScreenFrame.h"

#include <memory>
#include <string>
#include <type_traits>

namespace Torvane::UI {

// Opens overlay screens over the current scene.
class ScreenOpener {
public:
    ScreenOpener() = delete;

    // Instantiates the view `screenName` as a new object of that exact name (the tutorial finds an
    // open screen by it) and gives it the screen `T`. The screen starts on the next frame, so the
    // opener assigns its inputs and subscribes to its completion events right after this returns.
    // Opening a screen again makes a second, independent instance.
    template <class T>
    static std::shared_ptr<T> Open(const std::string& screenName) {
        static_assert(std::is_base_of_v<ScreenFrame, T>, "screens derive from ScreenFrame");
        return CreateScreenObject(screenName)->AddComponent<T>();
    }

private:
    static std::shared_ptr<Engine::GameObject> CreateScreenObject(const std::string& screenName);
};

}  // namespace Torvane::UI
