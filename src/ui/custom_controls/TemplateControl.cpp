/*
 * Gives a control its look by cloning a template into it during construction. The clone is kept as
 * a member, and Part searches that clone rather than the whole control.
 */
#include "src/ui/custom_controls/TemplateControl.h"

#include "engine/ui/ViewLibrary.h"
#include "src/localization/LocalizedViews.h"

#include <stdexcept>

namespace Torvane::UI::CustomControls {

using namespace Engine::UI;

TemplateControl::TemplateControl(std::string_view type, std::string_view templateKey) : Element(type) {
    const auto view = ViewLibrary::Current().LoadTemplate(templateKey);
    // Throwing from the constructor means no control ever exists without its template, which Part
    // and MissingPart rely on when they dereference _template.
    if (!view) {
        throw std::runtime_error("cannot build " + std::string(type) + ": its element template '" +
                                 std::string(templateKey) + "' did not load");
    }
    _template = Localization::Instantiate(*view);
    _template->Style().SetFlexGrow(1);
    Add(_template);
}

void TemplateControl::CoverParent() {
    Style().SetPosition(Position::Absolute);
    Style().SetLeft(Length::Pixels(0));
    Style().SetTop(Length::Pixels(0));
    // Percentages keep the control as large as its parent when the parent is resized.
    Style().SetWidth(Length::Percent(100));
    Style().SetHeight(Length::Percent(100));
}

void TemplateControl::MissingPart(std::string_view name, std::string_view type) const {
    throw std::runtime_error("the element template '" + _template->TemplateKey() + "' of " + Type() + " has no " +
                             std::string(type) + " named '" + std::string(name) + "'");
}

}  // namespace Torvane::UI::CustomControls
