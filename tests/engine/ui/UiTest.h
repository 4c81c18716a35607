#pragma once

#include "engine/ui/Panel.h"
#include "engine/ui/TemplateContainer.h"
#include "engine/ui/ViewLibrary.h"
#include "tests/support/EngineTest.h"

#include <memory>
#include <string_view>

namespace Torvane::Testing {

// A panel on the test loop with the fixture views of tests/engine/ui/fixtures. Without a Device,
// screen and panel pixels are the same.
class UiTest : public EngineTest {
protected:
    UiTest();

    // Instantiates a fixture view as the next document of the panel and lays it out.
    std::shared_ptr<Engine::UI::TemplateContainer> Show(std::string_view viewKey);
    // Down and up at the centre of the element's box.
    void Tap(const Engine::UI::Element& element);
    // Down at `from`, moves in steps to `to`, and up there (with `release`).
    void Drag(Engine::UI::Point from, Engine::UI::Point to, bool release = true);
    static Engine::UI::Point Centre(const Engine::UI::Element& element);

    Engine::UI::ViewLibrary library;
    Engine::UI::Panel panel;

private:
    std::uint64_t _documents = 0;
};

}  // namespace Torvane::Testing
