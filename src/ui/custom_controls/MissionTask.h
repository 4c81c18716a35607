#pragma once

#include "engine/ui/Element.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Torvane::UI::CustomControls {

// One task row, filled into a clone of the template "MissionItem": the title, the stars its claim
// earns, the progress towards the target and the claim button. The button takes a click only
// while the task is complete and not yet claimed; the row never changes its state itself: the
// screen draws it again from what the server answers after a claim.
class MissionTask {
public:
    static constexpr std::string_view kTemplate = "MissionItem";
    static constexpr std::string_view kIncompleteTitle = "Incomplete";
    static constexpr std::string_view kReceivedTitle = "Received";
    static constexpr std::string_view kReceiveTitle = "Receive";
    static constexpr std::string_view kDisabledClass = "disabled";

    // What a row shows.
    struct Row {
        std::string title;
        // The stars its claim earns.
        std::int32_t star = 0;
        std::int32_t target = 0;
        std::int32_t current = 0;
        bool received = false;
    };

    enum class State { Incomplete, Receivable, Received };
    // A task whose target is 0 or less is complete from the start.
    static State StateOf(const Row& row);
    // The bar's value in percent of the target, past 100 when the progress overshoots; 100 for a
    // target of 0 or less, which nothing can fall short of. A started task shows at least
    // kLeastStartedPercent, as wide as the bar is high: a thinner fill reads as a stray line.
    static float ProgressPercent(const Row& row);
    static constexpr float kLeastStartedPercent = 14;

    // Fills `element`; a click on its "taskButton" runs `onClick` while the task can be claimed.
    // Throws std::runtime_error when the element lacks one of the template's parts.
    MissionTask(std::shared_ptr<Engine::UI::Element> element, const Row& row, std::function<void()> onClick);

private:
    std::shared_ptr<Engine::UI::Element> _element;
};

}  // namespace Torvane::UI::CustomControls
