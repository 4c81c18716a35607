#include "src/ui/custom_controls/SafeArea.h"

#include "engine/ui/Panel.h"
#include "engine/ui/ViewLibrary.h"

namespace Torvane::UI::CustomControls {

using namespace Engine::UI;

SafeArea::SafeArea() : Element(kTypeName), _topElement(std::make_shared<Element>()) {
    _topElement->AddToClassList("safe-area-top");
    Add(_topElement);
    AddToClassList("safe-area");
    AddStyleSheet(ViewLibrary::Current().LoadStyleSheet("SafeArea"));
    RegisterCallback<GeometryChangedEvent>([this](GeometryChangedEvent& event) { OnGeometryChanged(event); });
}

void SafeArea::OnGeometryChanged(GeometryChangedEvent&) {
    const Panel* panel = GetPanel();
    if (panel == nullptr) {
        return;
    }
    // The device's safe area in panel pixels, already clipped to the panel: letterbox bands
    // around a panel that keeps its aspect need no keeping clear.
    const Engine::Rect safe = panel->SafeArea();
    _topElement->Style().SetHeight(Length::Pixels(safe.y));
    Style().SetPaddingLeft(Length::Pixels(safe.x));
    Style().SetPaddingRight(Length::Pixels(Panel::kWidth - (safe.x + safe.width)));
    Style().SetFlexGrow(1);
}

}  // namespace Torvane::UI::CustomControls
