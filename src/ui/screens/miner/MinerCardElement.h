#pragma once

#include "src/ui/custom_controls/TemplateControl.h"

#include <string_view>

namespace Torvane::UI {

// The face of a miner card as every view that shows one holds it: the picture "cardImg", the labels
// "cardName", "cardHarvest", "cardHarvestUnion", "cardDurability", "cardDurabilityUnion", and the
// in-use mark and the settle countdown "CountDown", which its style sheet reveals for the classes
// "using" and "timing". View files hold it by its type name; MindCardBig fills it.
class MinerCardElement : public CustomControls::TemplateControl {
public:
    static constexpr std::string_view kTypeName = "MinerCardElement";

    MinerCardElement();
};

}  // namespace Torvane::UI
