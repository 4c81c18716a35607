/*
 * Times the styling and layout of a list of shop rows, once for a whole new list and once for a
 * single changed row. Both benchmarks take their element tree from ListFixture::Build, hang it
 * under the panel's root and then call Refresh, which is the work being measured. The tree has to
 * be attached before Refresh for the panel to reach it.
 */
#include "engine/core/Clock.h"
#include "engine/core/Loop.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/StyleParser.h"
#include "engine/ui/ViewLibrary.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace Torvane::Engine::UI {
namespace {

// A shop row as the screens build them: an icon, a title and a detail line, and a button.
constexpr std::string_view kSheet = R"(
#List { width: 1080px; height: 1920px; }
.item { flex-direction: row; height: 200px; align-items: center; padding: 20px; margin-bottom: 8px; }
.item-icon { width: 160px; height: 160px; border-radius: 16px; }
.item-text { flex-grow: 1; padding-left: 20px; }
.item .item-title { font-size: 48px; color: #ffffff; }
.item .item-detail { font-size: 32px; color: #888888; }
.item-selected { height: 260px; background-color: #223344; }
.item-button { width: 200px; padding: 16px; font-size: 40px; }
)";

// The class names tie each element to a rule in kSheet, and the name "Item" is how the one-row
// benchmark finds the element to toggle.
constexpr std::string_view kItem = R"(<Template>
    <Element name="Item" class="item">
        <Image name="Icon" class="item-icon" sprite="icon-gun"/>
        <Element class="item-text">
            <Label name="Title" class="item-title" text="Laser blaster"/>
            <Label name="Detail" class="item-detail" text="Damage 120, rate of fire 8 per second, lasts 3 days"/>
        </Element>
        <Button name="Buy" class="item-button" text="BUY"/>
    </Element>
</Template>)";

// The panel is constructed from the loop, so the loop must stay declared above it: members are
// built in order and destroyed in reverse. The sheet and the row template are parsed once here,
// which keeps parsing out of the timings.
struct ListFixture {
    Loop loop{std::make_unique<VirtualClock>()};
    Panel panel{loop};
    std::shared_ptr<const StyleSheet> sheet = StyleParser::ParseSheet(kSheet, "bench.css");
    std::shared_ptr<const ViewTemplate> item = ViewLibrary::ParseView(kItem, "ListItem", "ListItem.xml", nullptr);

    std::shared_ptr<Element> Build(int rows) {
        auto root = std::make_shared<Element>();
        root->AddStyleSheet(sheet);
        auto scroll = std::make_shared<ScrollView>();
        // This name matches the #List rule, which fixes the viewport at 1080 by 1920, and the
        // later lookup by name.
        scroll->SetName("List");
        root->Add(scroll);
        for (int i = 0; i < rows; ++i) {
            scroll->Add(item->Instantiate());
        }
        return root;
    }
};

// Styling and layout of a freshly built list, the whole of it.
void BM_LayoutList(benchmark::State& state) {
    ListFixture fixture;
    const auto rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Building and removing the tree happen with the clock stopped, so only Refresh counts,
        // and each iteration starts from a new tree.
        state.PauseTiming();
        auto root = fixture.Build(rows);
        fixture.panel.Root().Add(root);
        state.ResumeTiming();
        fixture.panel.Refresh();
        state.PauseTiming();
        root->RemoveFromHierarchy();
        root.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(rows);
}
BENCHMARK(BM_LayoutList)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// One row of a laid-out list changes class (and height); only that row and its ancestors are
// styled and laid out again.
void BM_RelayoutOneRow(benchmark::State& state) {
    ListFixture fixture;
    const auto rows = static_cast<int>(state.range(0));
    auto root = fixture.Build(rows);
    fixture.panel.Root().Add(root);
    // Lays out the whole list before the loop, so the first timed Refresh also has just one
    // changed row.
    fixture.panel.Refresh();
    auto scroll = root->Q<ScrollView>("List");
    int row = 0;
    for (auto _ : state) {
        scroll->ChildAt(row)->Q("Item")->ToggleInClassList("item-selected");
        fixture.panel.Refresh();
        // 37 shares no factor with 500, so every row is visited before one repeats: 0, 37, ...
        // 481, 18. The next round toggles the class off again, taking rows from 260px back to
        // 200px.
        row = (row + 37) % rows;
    }
}
BENCHMARK(BM_RelayoutOneRow)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Torvane::Engine::UI
