/*
 * Keeps inline values in a flat list searched linearly, and calls the change callback only when a
 * property's stored value really changed.
 */
#include "engine/ui/InlineStyle.h"

#include <algorithm>

namespace Torvane::Engine::UI {

void InlineStyle::Set(StyleProperty property, StyleValue value) {
    auto found =
        std::find_if(_values.begin(), _values.end(), [&](const auto& entry) { return entry.first == property; });
    if (found == _values.end()) {
        _values.emplace_back(property, std::move(value));
    } else if (found->second == value) {
        return;
    } else {
        found->second = std::move(value);
    }
    // Called after the store, so a callback that looks the property up already finds the new
    // value. Setting an equal value returns earlier and stays silent.
    _changed(property);
}

void InlineStyle::Clear(StyleProperty property) {
    // Clearing a property that was not set removes nothing and so notifies nobody.
    if (std::erase_if(_values, [&](const auto& entry) { return entry.first == property; }) > 0) {
        _changed(property);
    }
}

const StyleValue* InlineStyle::Find(StyleProperty property) const {
    for (const auto& [key, value] : _values) {
        if (key == property) {
            return &value;
        }
    }
    return nullptr;
}

}  // namespace Torvane::Engine::UI
