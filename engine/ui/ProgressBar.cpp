/*
 * Shows a value as the width of a fill element inside a background. The constructor, SetRange and
 * value changes meet in OnValueSet, which turns Progress into a percentage width.
 */
#include "engine/ui/ProgressBar.h"

#include <algorithm>

namespace Torvane::Engine::UI {

ProgressBar::ProgressBar()
    : Field<float>(kTypeName, 0),
      _background(std::make_shared<Element>()),
      _progress(std::make_shared<Element>()),
      _title(std::make_shared<Label>()) {
    AddToClassList("progress-bar");
    _background->AddToClassList("progress-bar-background");
    _progress->AddToClassList("progress-bar-progress");
    _title->AddToClassList("progress-bar-title");
    _background->Add(_progress);
    HierarchyAdd(_background);
    HierarchyAdd(_title);
    OnValueSet();
}

void ProgressBar::SetRange(float low, float high) {
    _low = low;
    _high = high;
    OnValueSet();
}

// An empty or reversed range would break the division, so it reads as full or empty. Value 45 in
// 20 to 120 gives 0.25.
float ProgressBar::Progress() const {
    if (_high <= _low) {
        return Value() >= _high ? 1.0f : 0.0f;
    }
    return std::clamp((Value() - _low) / (_high - _low), 0.0f, 1.0f);
}

void ProgressBar::OnValueSet() { _progress->Style().SetWidth(Length::Percent(Progress() * 100)); }

}  // namespace Torvane::Engine::UI
