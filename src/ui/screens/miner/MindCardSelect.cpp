/*
 * Shows one selectable card and turns taps on it into OnSelect. Show fills the child card view,
 * sets the class for the list's mode and registers a click handler that shares ownership of the
 * item. The caller sets OnSelect on the returned object afterwards.
 */
#include "src/ui/screens/miner/MindCardSelect.h"

#include "engine/ui/UIEvents.h"
#include "src/ui/screens/miner/MindCardBig.h"

namespace Torvane::UI {

using Engine::UI::ClickEvent;
using Engine::UI::Element;

std::shared_ptr<MindCardSelect> MindCardSelect::Show(const std::shared_ptr<Element>& el, ScreenFrame& host,
                                                     Model::MinerCard card, bool multiSelect, bool select) {
    std::shared_ptr<MindCardSelect> item(new MindCardSelect(el, std::move(card), select));
    MindCardBig::Show(el->Q("MindCardBig"), host, &item->_card, true, false);
    if (multiSelect) {
        if (select) {
            el->AddToClassList(kSelectedClass);
        }
    } else {
        el->AddToClassList(kSingleSelectClass);
    }
    el->RegisterCallback<ClickEvent>([item, multiSelect](ClickEvent&) { item->Click(multiSelect); });
    return item;
}

void MindCardSelect::Click(bool multiSelect) {
    if (multiSelect) {
        // A selected item stays selected.
        if (_select) {
            return;
        }
        // Set before OnSelect runs, so that a further tap stops at the test above and reports
        // nothing.
        _select = true;
        if (const auto el = _element.lock()) {
            el->AddToClassList(kSelectedClass);
        }
    }
    if (OnSelect) {
        OnSelect(_card);
    }
}

}  // namespace Torvane::UI
