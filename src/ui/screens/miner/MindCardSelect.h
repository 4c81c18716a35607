#pragma once

#include "engine/ui/Element.h"
#include "src/model/MinerCard.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Torvane::UI {

class ScreenFrame;

// A list item of the card selection: its child "MindCardBig" shows the card (with the in-use
// mark), and a tap picks it. In a multi-select list an item shows "select-1" once selected and
// stays so; in a single-select list ("no-select") every tap picks the card again.
class MindCardSelect : public std::enable_shared_from_this<MindCardSelect> {
public:
    static constexpr std::string_view kSelectedClass = "select-1";
    static constexpr std::string_view kSingleSelectClass = "no-select";

    // Renders the card and wires the click; the item element keeps the returned object alive.
    static std::shared_ptr<MindCardSelect> Show(const std::shared_ptr<Engine::UI::Element>& el, ScreenFrame& host,
                                                Model::MinerCard card, bool multiSelect, bool select);

    // Raised when the item becomes selected, or on every tap in a single-select list.
    std::function<void(const Model::MinerCard&)> OnSelect;

private:
    MindCardSelect(const std::shared_ptr<Engine::UI::Element>& el, Model::MinerCard card, bool select)
        : _element(el), _card(std::move(card)), _select(select) {}

    void Click(bool multiSelect);

    // Weak: the element holds this object through its click handler.
    std::weak_ptr<Engine::UI::Element> _element;
    Model::MinerCard _card;
    bool _select;
};

}  // namespace Torvane::UI
