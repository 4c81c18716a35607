/*
 * Dresses one box of the star track by turning its star counts and flags into style classes and,
 * for a claimable box, a click handler and a rocking motion. StateOf decides the state for both
 * the class and the click, so the two cannot disagree.
 */
#include "src/ui/screens/mission/MissionProgressItem.h"

#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIEvents.h"
#include "src/ui/custom_controls/TemplateParts.h"

namespace Torvane::UI {
namespace {

using namespace Engine::UI;

template <class T = Element>
std::shared_ptr<T> StageBoxPart(const Element& stage, std::string_view name) {
    return CustomControls::RequiredPart<T>(stage, name, MissionProgressItem::kTemplate);
}

}  // namespace

// The stars are tested first: with 5 of 10 stars the box is locked even if `isOpen` is set.
MissionProgressItem::State MissionProgressItem::StateOf(const Box& box) {
    if (box.currentStar < box.targetStar) {
        return State::Locked;
    }
    return box.isOpen ? State::Open : State::Claimable;
}

std::string MissionProgressItem::PercentClass(const Box& box) {
    // A box at 30 stars after one at 20 gives "percent10".
    return "percent" + std::to_string(box.targetStar - box.lastStar);
}

std::string MissionProgressItem::BoxClass(const Box& box) {
    const std::string prefix = box.isLast ? "box-2-" : "box-1-";
    switch (StateOf(box)) {
        case State::Locked: return prefix + "idle";
        case State::Open: return prefix + "open";
        case State::Claimable: return prefix + "active";
    }
    return prefix + "idle";
}

MissionProgressItem::MissionProgressItem(std::shared_ptr<Element> element, const Box& box,
                                         std::function<void()> onClick)
    : _element(std::move(element)) {
    Engine::Log::Info("delta: " + std::to_string(box.targetStar - box.lastStar));
    _element->AddToClassList(PercentClass(box));
    StageBoxPart<Label>(*_element, "star")->SetText(std::to_string(box.targetStar));
    const auto boxElement = StageBoxPart(*_element, "box");
    // Locked and open boxes get no handler at all, so tapping them does nothing.
    if (StateOf(box) == State::Claimable) {
        boxElement->RegisterCallback<ClickEvent>([onClick = std::move(onClick)](ClickEvent&) {
            if (onClick) {
                onClick();
            }
        });
        StartShaking(*boxElement);
    }
    boxElement->AddToClassList(BoxClass(box));
}

void MissionProgressItem::StartShaking(Element& box) {
    box.AddToClassList(kShakeIdleClass);
    box.SetLoopsForever(true);
    // The delayed first toggle starts the first transition. Each transition's end then toggles the
    // class again, which starts the next one and keeps the box rocking.
    box.Schedule([&box] { box.ToggleInClassList(kShakeActiveClass); }, kShakeDelayMs);
    box.RegisterCallback<TransitionEndEvent>([&box](TransitionEndEvent&) { box.ToggleInClassList(kShakeActiveClass); });
}

}  // namespace Torvane::UI
