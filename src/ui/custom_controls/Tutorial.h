#pragma once

#include "engine/ui/Geometry.h"
#include "src/ui/custom_controls/TemplateControl.h"
#include "src/ui/custom_controls/TutorialOption.h"

#include <memory>
#include <string>
#include <string_view>

namespace Torvane::UI::CustomControls {

// The tutorial's overlay: it darkens everything but a pulsing highlight, points a floating arrow
// at it and shows a one-line hint. Only the highlight takes taps; one closes the overlay and then
// reports. An element holds at most one overlay.
class Tutorial : public TemplateControl {
public:
    static constexpr std::string_view kTypeName = "Tutorial";
    // A target without a laid-out size is taken to be this big.
    static constexpr float kFallbackTargetWidth = 44;
    static constexpr float kFallbackTargetHeight = 508;
    static constexpr float kArrowSize = 100;
    // How long the overlay waits before the highlight starts to pulse and the arrow to float.
    static constexpr double kMotionDelayMilliseconds = 100;

    Tutorial();

    // Lays the overlay out around `target` (see Layout) and shows it on `root`.
    static std::shared_ptr<Tutorial> ShowTutorial(const std::shared_ptr<Engine::UI::Element>& root,
                                                  const Engine::UI::Element& target, std::string message,
                                                  TutorialOption::TutorialCallback clickCallback);
    // Shows an overlay with an explicit layout on `el`; null, with a warning, when `el` has one already.
    static std::shared_ptr<Tutorial> ShowTutorial(const std::shared_ptr<Engine::UI::Element>& el,
                                                  TutorialOption option);

    // The layout around a target box on a root of `rootSize`: the arrow beside a target on either
    // outer side of the screen, else above a target in the lower half or below one in the upper
    // half, and the hint beyond the arrow.
    static TutorialOption Layout(Engine::UI::Size rootSize, Engine::Rect target, std::string message,
                                 TutorialOption::TutorialCallback clickCallback);

    void Close();

private:
    void Fill(TutorialOption option);
    void PlaceHighlight(const TutorialOption& option);
    void PlaceShades(const TutorialOption& option);
    void PlaceArrow(const TutorialOption& option);
    // Toggles `className` on `element` after the motion delay and again whenever a transition of
    // `element` ends, so its style sheet transitions run back and forth.
    static void KeepToggling(Engine::UI::Element& element, std::string_view className);

    TutorialOption::TutorialCallback _callback;
};

}  // namespace Torvane::UI::CustomControls
