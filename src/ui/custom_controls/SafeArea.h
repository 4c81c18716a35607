#pragma once

#include "engine/ui/Element.h"

#include <memory>
#include <string_view>

namespace Torvane::UI::CustomControls {

// A container that keeps its content clear of the screen's notch and rounded corners: a spacer
// as tall as the unsafe top band comes first, and the sides are padded. The bottom is not.
class SafeArea : public Engine::UI::Element {
public:
    static constexpr std::string_view kTypeName = "SafeArea";

    SafeArea();

    // Run whenever the container's laid-out box changes.
    void OnGeometryChanged(Engine::UI::GeometryChangedEvent& event);

    const Engine::UI::Element& TopElement() const { return *_topElement; }

private:
    std::shared_ptr<Engine::UI::Element> _topElement;
};

}  // namespace Torvane::UI::CustomControls
