/*
 * Shows the chosen text and, on a click, a menu of buttons to choose from. The menu is a layer
 * under the panel's root, not a child of the field, so it has to be removed separately, also when
 * the field leaves its panel. A non-null _menu is what marks it as open.
 */
#include "engine/ui/DropdownField.h"

#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"

#include <stdexcept>

namespace Torvane::Engine::UI {

DropdownField::DropdownField()
    : Field<std::string>(kTypeName), _text(std::make_shared<Label>()), _arrow(std::make_shared<Element>()) {
    AddToClassList("dropdown-field");
    _text->AddToClassList("dropdown-field-text");
    _arrow->AddToClassList("dropdown-field-arrow");
    HierarchyAdd(_text);
    HierarchyAdd(_arrow);
    RegisterCallback<ClickEvent>([this](ClickEvent&) { IsMenuOpen() ? CloseMenu() : OpenMenu(); });
}

void DropdownField::SetChoices(std::vector<std::string> choices) { _choices = std::move(choices); }

// With duplicate choices the first match counts.
int DropdownField::Index() const {
    for (std::size_t i = 0; i < _choices.size(); ++i) {
        if (_choices[i] == Value()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void DropdownField::SetIndex(int index) {
    if (index < 0 || index >= static_cast<int>(_choices.size())) {
        throw std::out_of_range("choice " + std::to_string(index) + " is outside the " +
                                std::to_string(_choices.size()) + " choices of drop-down '" + Name() + "'");
    }
    SetValue(_choices[index]);
}

void DropdownField::OpenMenu() {
    auto* panel = GetPanel();
    if (panel == nullptr || _menu || _choices.empty()) {
        return;
    }
    // A full-panel layer: a click on it outside the list closes the menu.
    _menu = std::make_shared<Element>();
    _menu->AddToClassList("dropdown-menu-layer");
    _menu->Style().SetPosition(Position::Absolute);
    _menu->Style().SetLeft(Length::Pixels(0));
    _menu->Style().SetTop(Length::Pixels(0));
    _menu->Style().SetWidth(Length::Percent(100));
    _menu->Style().SetHeight(Length::Percent(100));
    _menu->RegisterCallback<ClickEvent>([this](ClickEvent& event) {
        // Clicks on the list inside can arrive here too, so the target has to be the layer itself.
        if (event.target == _menu.get()) {
            CloseMenu();
        }
    });
    auto list = std::make_shared<Element>();
    list->AddToClassList("dropdown-menu");
    const Rect bound = WorldBound();
    list->Style().SetPosition(Position::Absolute);
    list->Style().SetLeft(Length::Pixels(bound.x));
    // The list hangs from the field's lower edge: y 100 and height 40 put it at 140.
    list->Style().SetTop(Length::Pixels(bound.y + bound.height));
    list->Style().SetWidth(Length::Pixels(bound.width));
    for (std::size_t i = 0; i < _choices.size(); ++i) {
        auto item = std::make_shared<Button>(_choices[i]);
        item->AddToClassList("dropdown-menu-item");
        item->RegisterCallback<ClickEvent>([this, i](ClickEvent&) {
            // The index is looked up in the choices as they are at the click, and the text is
            // copied. Closing comes before SetValue, so code that SetValue runs finds the menu
            // closed.
            const auto choice = _choices.at(i);
            CloseMenu();
            SetValue(choice);
        });
        list->Add(item);
    }
    _menu->Add(list);
    panel->Root().Add(_menu);
}

void DropdownField::CloseMenu() {
    // Moving the pointer out makes IsMenuOpen false during the removal, while the local keeps the
    // layer alive.
    if (auto menu = std::move(_menu)) {
        _menu = nullptr;
        menu->RemoveFromHierarchy();
    }
}

}  // namespace Torvane::Engine::UI
