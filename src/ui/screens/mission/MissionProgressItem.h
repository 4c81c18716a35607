#pragma once

#include "engine/ui/Element.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Torvane::UI {

// One box of the star track, filled into a clone of the template "MissionProgressItem". Its
// segment of the track is sized by the style class "percent" followed by the stars between the
// previous box and this one; the box is locked ("idle") below its stars, claimable ("active":
// clickable and rocking back and forth) once they are reached, and "open" once the server opened
// it. The last box of the track wears the prefix "box-2-", the others "box-1-".
class MissionProgressItem {
public:
    static constexpr std::string_view kTemplate = "MissionProgressItem";
    static constexpr std::string_view kShakeIdleClass = "transition-shake-idle";
    static constexpr std::string_view kShakeActiveClass = "transition-shake-active";
    // The rocking starts this long after the box is built.
    static constexpr double kShakeDelayMs = 100;

    struct Box {
        // The stars that open it.
        std::int32_t targetStar = 0;
        // The stars the player holds.
        std::int32_t currentStar = 0;
        // The stars of the box before it, 0 for the first.
        std::int32_t lastStar = 0;
        bool isOpen = false;
        bool isLast = false;
    };

    enum class State { Locked, Open, Claimable };
    static State StateOf(const Box& box);
    // "percent" followed by the box's stars less the previous box's.
    static std::string PercentClass(const Box& box);
    // The class of "box": its prefix and its state.
    static std::string BoxClass(const Box& box);

    // Fills `element`; a click on its "box" runs `onClick` while the box can be claimed.
    // Throws std::runtime_error when the element lacks one of the template's parts.
    MissionProgressItem(std::shared_ptr<Engine::UI::Element> element, const Box& box, std::function<void()> onClick);

private:
    // The box rocks between the two poses of the shake classes for as long as it is shown.
    static void StartShaking(Engine::UI::Element& box);

    std::shared_ptr<Engine::UI::Element> _element;
};

}  // namespace Torvane::UI
