/*
 * Gives the pages their common helpers, which rest on the root and view key that TakeRoot stores.
 * A page calls TakeRoot before the others, since OnClick and Part dereference the root unchecked.
 */
#include "src/ui/pages/Page.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIDocument.h"
#include "src/ui/ClickAction.h"
#include "src/ui/custom_controls/Alert.h"

#include <stdexcept>

namespace Torvane::UI {

using namespace Engine::UI;
using CustomControls::Alert;
using CustomControls::AlertAction;
using CustomControls::AlertOption;

void Page::TakeRoot() {
    const auto document = GetGameObject().GetComponent<UIDocument>();
    if (!document) {
        throw std::logic_error("the page on \"" + GetGameObject().Name() + "\" has no UI document");
    }
    _root = document->RootPointer();
    // Stored ahead of the root check because the error below names the view by it.
    _viewKey = document->ViewKey();
    if (!_root) {
        throw std::logic_error("the UI document of the page " + _viewKey + " has no root: it was never built");
    }
}

void Page::OnClick(std::string_view name, std::function<void()> action) {
    RegisterClickAction(*_root, name, std::move(action), _viewKey);
}

void Page::Run(Engine::Task<void> task) { GetGameObject().Run(std::move(task)); }

void Page::ShowMessage(const std::string& text, std::function<void()> afterOk) {
    Alert::ShowAlert(_root, AlertOption{.MaskAlpha = kAlertMaskAlpha,
                                        .Title = "TIPS",
                                        .Content = text,
                                        .ConfirmButtonText = "OK",
                                        .ConfirmCallback = [afterOk = std::move(afterOk)](AlertAction, Alert& alert) {
                                            alert.Close();
                                            // The alert is already closed here, so `afterOk` may
                                            // open another one. The test is needed because calling
                                            // an empty std::function throws.
                                            if (afterOk) {
                                                afterOk();
                                            }
                                        }});
}

void Page::MissingPart(const Element& container, std::string_view name, std::string_view type) const {
    // Identity, not name, decides whether the search began at the root. A miss for "Rank" in an
    // element "Row" ends with `named "Rank" inside "Row"`; a miss from the root ends after the
    // first name.
    const std::string within = &container == _root.get() ? "" : " inside \"" + container.Name() + "\"";
    throw std::logic_error("the view " + _viewKey + " has no " + std::string(type) + " named \"" + std::string(name) +
                           "\"" + within);
}

}  // namespace Torvane::UI
