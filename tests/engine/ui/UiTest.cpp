/*
 * Puts fixture views on a panel and plays pointer input on it. Show also lays the view out, so
 * elements have boxes before Tap or Drag aims at them. Tap runs no frame between down and up,
 * while Drag runs one after each move.
 */
#include "tests/engine/ui/UiTest.h"

namespace Torvane::Testing {

using namespace Engine::UI;

UiTest::UiTest() : library(std::filesystem::path(TORVANE_ASSETS_DIR) / "../tests/engine/ui/fixtures"), panel(loop()) {}

std::shared_ptr<TemplateContainer> UiTest::Show(std::string_view viewKey) {
    auto view = library.LoadView(viewKey);
    // A null view is replaced by an empty container, so the lines below have a root to style.
    auto root = view ? view->Instantiate() : std::make_shared<TemplateContainer>();
    root->Style().SetPosition(Position::Absolute);
    root->Style().SetWidth(Length::Percent(100));
    root->Style().SetHeight(Length::Percent(100));
    // The root covers the whole panel, so it is left out of picking; otherwise it could take taps
    // meant for documents below.
    root->Style().SetPickingMode(PickingMode::Ignore);
    panel.AddDocument(root, _documents++);
    panel.Refresh();
    return root;
}

Point UiTest::Centre(const Element& element) { return Engine::UI::Centre(element.WorldBound()); }

void UiTest::Tap(const Element& element) {
    const Point centre = Centre(element);
    panel.PointerDown(centre);
    panel.PointerUp(centre);
}

void UiTest::Drag(Point from, Point to, bool release) {
    panel.PointerDown(from);
    constexpr int kSteps = 10;
    for (int i = 1; i <= kSteps; ++i) {
        // t runs from 0.1 to 1, so a drag from x 0 to 50 moves to 5, 10 and so on, and reaches 50
        // before the release.
        const float t = static_cast<float>(i) / kSteps;
        panel.PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        loop().RunFrame();
    }
    if (release) {
        panel.PointerUp(to);
    }
}

}  // namespace Torvane::Testing
