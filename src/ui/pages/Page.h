#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/ui/Element.h"
#include "engine/ui/TemplateContainer.h"
#include "src/ui/ScreenAudio.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Torvane::UI {

// What the login, home and game pages share: a component beside the UI document of the scene's
// object "UIDocument", the root of that document, clicks on its named elements, its sounds, and
// the work it runs for as long as it lives.
class Page : public Engine::Component {
public:
    // The object every page's UI document is on; the tutorial and the driver find pages by it.
    static constexpr std::string_view kObjectName = "UIDocument";
    static constexpr float kAlertMaskAlpha = 50;

    // The root of the page's UI document: every look-up starts here, and every server call passes it
    // as the host element, so that failures show over the page. Null before the page starts.
    const std::shared_ptr<Engine::UI::TemplateContainer>& Root() const { return _root; }

protected:
    // Takes the root of the UI document on the page's object; throws std::logic_error without one.
    void TakeRoot();

    // A named element the page's view must have; throws std::logic_error naming the view when it has
    // none of that name and type.
    template <class T = Engine::UI::Element>
    std::shared_ptr<T> Part(std::string_view name) const {
        return PartOf<T>(*_root, name);
    }
    // The same inside one of the view's elements.
    template <class T = Engine::UI::Element>
    std::shared_ptr<T> PartOf(const Engine::UI::Element& container, std::string_view name) const {
        if (auto found = container.Q<T>(name)) {
            return found;
        }
        MissingPart(container, name, T::kTypeName);
    }
    // Clicks on the named element run `action`; a view without it is logged.
    void OnClick(std::string_view name, std::function<void()> action);

    // Runs `task` owned by the page: it never resumes once the page is destroyed.
    void Run(Engine::Task<void> task);
    // Shows "TIPS" with `text` and "OK", which closes it and then runs `afterOk`, if given.
    void ShowMessage(const std::string& text, std::function<void()> afterOk = {});

    ScreenAudio& Audio() { return _audio; }

private:
    [[noreturn]] void MissingPart(const Engine::UI::Element& container, std::string_view name,
                                  std::string_view type) const;

    std::shared_ptr<Engine::UI::TemplateContainer> _root;
    std::string _viewKey;
    ScreenAudio _audio;
};

}  // namespace Torvane::UI
