#pragma once

#include "engine/ui/Element.h"
#include "engine/ui/ViewTemplate.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::UI::CustomControls {

// The "Reward" alert a claim shows: one icon with its amount per reward, cloned from the
// template "AssetItem", over an OK button and a half-dark mask.
class RewardAlert {
public:
    static constexpr std::string_view kTemplate = "AssetItem";
    static constexpr std::string_view kTitle = "Reward";
    static constexpr float kMaskAlpha = 50;

    // One icon: the class of its "AssetIcon" and the text of its "AssetValue".
    struct Icon {
        std::string iconClass;
        std::string text;

        bool operator==(const Icon&) const = default;
    };

    RewardAlert() = delete;

    // Shows the alert over `host` with the icons cloned from `itemTemplate`; OK runs `onOk` and
    // closes it.
    static void Show(const std::shared_ptr<Engine::UI::Element>& host, const Engine::UI::ViewTemplate& itemTemplate,
                     const std::vector<Icon>& icons, std::function<void()> onOk);
};

}  // namespace Torvane::UI::CustomControls
