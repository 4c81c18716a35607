#pragma once

#include "engine/core/Task.h"
#include "engine/ui/Element.h"

#include <memory>
#include <string>

namespace Torvane::UI::CustomControls {

// Fills an element's background with a picture downloaded from a web address (PNG or JPEG).
class UrlImage {
public:
    UrlImage(std::shared_ptr<Engine::UI::Element> element, std::string url);

    // One download over the next frames; run it owned by the screen, so that it stops with it.
    // A failure is logged ("Failed to load image: " and why) and leaves the element as it was.
    Engine::Task<void> LoadImage() const;

private:
    static Engine::Task<void> Load(std::shared_ptr<Engine::UI::Element> element, std::string url);

    std::shared_ptr<Engine::UI::Element> _element;
    std::string _url;
};

}  // namespace Torvane::UI::CustomControls
