/*
 * Fills a feature button's template and runs its icon's heart beat as a loop of timers and style
 * transitions. A scheduled Beat toggles the style class, the transition this starts reports its
 * end, and that end schedules the next Beat. _scaledUp records which half of the beat the icon is
 * in and must change together with the class.
 */
#include "src/ui/custom_controls/FeatureIconButton.h"

#include "engine/scene/Random.h"
#include "engine/ui/Label.h"

namespace Torvane::UI::CustomControls {

using namespace Engine::UI;

// The base is constructed first, so the template is there when the icon is looked up.
FeatureIconButton::FeatureIconButton()
    : TemplateControl(kTypeName, "FeatureIconButton"), _iconElement(Part("FeatureIcon")) {}

void FeatureIconButton::SetTitle(const std::string& title) {
    _title = title;
    Part<Label>("FeatureTitle")->SetText(title);
}

void FeatureIconButton::SetIcon(const std::string& icon) {
    _icon = icon;
    _iconElement->AddToClassList("feature-icon-img-" + icon);
}

void FeatureIconButton::SetNotify(bool show) {
    _notify = show;
    Part("NotifyIcon")->SetDisplayed(show);
}

void FeatureIconButton::SetupHeartBeat(bool show) {
    // Starting twice would schedule a second first beat, so a repeated value changes nothing.
    if (show == _heartBeat) {
        return;
    }
    _heartBeat = show;
    if (!show) {
        // The subscription and the pending beat go before the class does: removing the class can
        // start a shrink whose end would otherwise schedule another beat.
        _transitionEnd.Reset();
        _nextBeat.Cancel();
        _iconElement->SetLoopsForever(false);  // the last shrink ends
        _iconElement->RemoveFromClassList(kHeartBeatClass);
        _scaledUp = false;
        return;
    }
    // The icon's own transitions pace the beat: each grow or shrink that ends schedules the next.
    _iconElement->SetLoopsForever(true);
    _transitionEnd =
        _iconElement->Subscribe<TransitionEndEvent>([this](TransitionEndEvent&) { OnIconTransitionEnd(); });
    const int spread = Engine::Random::Range(0, kFirstBeatSpreadMilliseconds);
    _nextBeat = _iconElement->Schedule([this] { Beat(); }, kFirstBeatMilliseconds + spread);
}

void FeatureIconButton::Beat() {
    _iconElement->ToggleInClassList(kHeartBeatClass);
    _scaledUp = !_scaledUp;
}

void FeatureIconButton::OnIconTransitionEnd() {
    const int spread = Engine::Random::Range(0, kHoldSpreadMilliseconds);
    // A grown icon holds for 200 ms plus the spread, while a shrunken one grows again with no
    // added delay.
    _nextBeat = _iconElement->Schedule([this] { Beat(); }, _scaledUp ? kHoldMilliseconds + spread : 0);
}

}  // namespace Torvane::UI::CustomControls
