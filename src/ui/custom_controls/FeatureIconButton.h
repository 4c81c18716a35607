#pragma once

#include "engine/core/Event.h"
#include "engine/ui/ScheduledAction.h"
#include "src/ui/custom_controls/TemplateControl.h"

#include <string>
#include <string_view>

namespace Torvane::UI::CustomControls {

// A home-page feature button: an icon, a title, a notification dot, and a heart beat that makes
// the icon grow, hold and shrink again for as long as it is shown. View files may hold it with the
// attributes "icon" (default luck), "title" (default Title), "show" (the dot, default false) and
// "heartBeat" (default true).
class FeatureIconButton : public TemplateControl {
public:
    static constexpr std::string_view kTypeName = "FeatureIconButton";
    static constexpr std::string_view kHeartBeatClass = "IconHeartBeat";
    // The first beat comes after 1000 ms plus up to this much at random, so buttons beat out of step.
    static constexpr double kFirstBeatMilliseconds = 1000;
    static constexpr int kFirstBeatSpreadMilliseconds = 200;
    // A grown icon holds this long plus up to the spread before it shrinks.
    static constexpr double kHoldMilliseconds = 200;
    static constexpr int kHoldSpreadMilliseconds = 100;

    FeatureIconButton();

    void SetTitle(const std::string& title);
    // Adds "feature-icon-img-" followed by the icon to "FeatureIcon".
    void SetIcon(const std::string& icon);
    void SetNotify(bool show);
    void SetupHeartBeat(bool show);

private:
    void Beat();
    void OnIconTransitionEnd();

    std::string _icon;
    std::string _title;
    bool _notify = false;
    bool _heartBeat = false;
    bool _scaledUp = false;
    std::shared_ptr<Engine::UI::Element> _iconElement;
    Engine::Subscription _transitionEnd;
    Engine::UI::ScheduledAction _nextBeat;
};

}  // namespace Torvane::UI::CustomControls
