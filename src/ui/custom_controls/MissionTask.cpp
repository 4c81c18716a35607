/*
 * Turns a task's numbers into a filled row: StateOf picks the button's title and whether it
 * reacts, and ProgressPercent sets the bar. All of the work happens in the constructor, from a row
 * that is not kept, so later changes to the numbers need a newly filled element.
 */
#include "src/ui/custom_controls/MissionTask.h"

#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/UIEvents.h"
#include "src/ui/custom_controls/TemplateParts.h"

#include <algorithm>

namespace Torvane::UI::CustomControls {
namespace {

using namespace Engine::UI;

template <class T = Element>
std::shared_ptr<T> TaskRowPart(const Element& row, std::string_view name) {
    return RequiredPart<T>(row, name, MissionTask::kTemplate);
}

}  // namespace

MissionTask::State MissionTask::StateOf(const Row& row) {
    // Progress is checked before the received flag, so 3 of 5 is Incomplete even when marked as
    // received.
    if (row.current < row.target) {
        return State::Incomplete;
    }
    return row.received ? State::Received : State::Receivable;
}

float MissionTask::ProgressPercent(const Row& row) {
    // Also keeps the division below away from zero.
    if (row.target <= 0) {
        return 100;
    }
    // The product is computed in double because current * 100 could overflow 32 bits.
    const auto percent = static_cast<float>(static_cast<double>(row.current) * 100 / row.target);
    // With a target of 50, a progress of 3 gives 6 and is raised to 14, 30 gives 60, and 0 stays
    // 0.
    return row.current > 0 ? std::max(percent, kLeastStartedPercent) : percent;
}

MissionTask::MissionTask(std::shared_ptr<Element> element, const Row& row, std::function<void()> onClick)
    : _element(std::move(element)) {
    TaskRowPart<Label>(*_element, "taskName")->SetText(row.title);
    TaskRowPart<Label>(*_element, "taskReward")->SetText("x" + std::to_string(row.star));
    const auto progress = TaskRowPart<ProgressBar>(*_element, "taskProgress");
    progress->SetValue(ProgressPercent(row));
    // The text is capped at the target although the bar's value is not: 60 of 50 reads "50/50"
    // with a value of 120.
    progress->SetTitle(std::to_string(std::min(row.current, row.target)) + "/" + std::to_string(row.target));

    const auto button = TaskRowPart(*_element, "taskButton");
    const auto title = TaskRowPart<Label>(*_element, "taskButtonTitle");
    switch (StateOf(row)) {
        case State::Incomplete:
            title->SetText(std::string(kIncompleteTitle));
            button->AddToClassList(kDisabledClass);
            break;
        case State::Received:
            title->SetText(std::string(kReceivedTitle));
            button->AddToClassList(kDisabledClass);
            break;
        case State::Receivable:
            title->SetText(std::string(kReceiveTitle));
            // Registered in this case alone, so the other two states have no click handler from
            // here.
            button->RegisterCallback<ClickEvent>([onClick = std::move(onClick)](ClickEvent&) {
                if (onClick) {
                    onClick();
                }
            });
            break;
    }
}

}  // namespace Torvane::UI::CustomControls
