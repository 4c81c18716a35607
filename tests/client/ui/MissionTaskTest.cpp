/*
 * Checks how a mission row is filled from its data and when a tap on its button becomes a claim.
 * AddRow makes a row from the shipped template and ties its clicks to the `claims` counter. Each
 * case then compares the texts, the bar and the button, taps once and takes the row away again. A
 * last test covers an element that lacks the template's parts.
 */
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "src/ui/custom_controls/MissionTask.h"
#include "tests/client/ui/ClientUiTest.h"

#include <gmock/gmock.h>

namespace Torvane::UI::CustomControls {
namespace {

using namespace Engine::UI;

class MissionTaskTest : public Testing::ClientUiTest {
protected:
    MissionTaskTest() { page = OpenHomePage(); }

    // A row of the shipped template on the page, filled from `row`; its clicks count into `claims`.
    std::shared_ptr<TemplateContainer> AddRow(const MissionTask::Row& row) {
        auto element = library.LoadTemplate(MissionTask::kTemplate)->Instantiate();
        // The MissionTask object is gone at the end of this statement, yet later taps still count,
        // so the click handling must live on with the element. The callback captures the fixture,
        // which outlives the rows.
        MissionTask(element, row, [this] { ++claims; });
        page->Add(element);
        ScenePanel().Refresh();
        return element;
    }
    static std::string Text(const Element& row, std::string_view name) { return row.Q<Label>(name)->Text(); }

    std::shared_ptr<TemplateContainer> page;
    int claims = 0;
};

TEST_F(MissionTaskTest, TheButtonFollowsTheTaskAndOnlyACompleteUnclaimedTaskTakesAClaim) {
    struct Case {
        MissionTask::Row row;
        const char* title;
        const char* progressTitle;
        float value;
        bool disabled;
    };
    // The bar's value is current / target × 100, so 1 of 3 gives 33.3. It is not capped: 7 of 5
    // gives 140, although the title stops at 5/5. The button reads Incomplete while current is
    // below target, even if claimed; after that the claimed flag chooses between Received and
    // Receive, and only Receive is enabled.
    const std::vector<Case> cases = {
        {{"Play 3 games", 10, 3, 1, false}, "Incomplete", "1/3", 100.0f / 3, true},
        {{"Play 3 games", 10, 3, 3, false}, "Receive", "3/3", 100, false},
        // A start too small to draw shows as the bar's round end.
        {{"Play 100 games", 10, 100, 1, false}, "Incomplete", "1/100", MissionTask::kLeastStartedPercent, true},
        {{"Play 100 games", 10, 100, 0, false}, "Incomplete", "0/100", 0, true},
        {{"Collect 300 coins", 10, 5, 7, false}, "Receive", "5/5", 140, false},
        {{"Collect 300 coins", 10, 5, 7, true}, "Received", "5/5", 140, true},
        // The server's word is taken for the progress: a claimed flag does not complete a task.
        {{"Watch a video", 5, 5, 3, true}, "Incomplete", "3/5", 60, true},
        // Nothing falls short of no target: done, and no division by zero.
        {{"Sign in", 5, 0, 0, false}, "Receive", "0/0", 100, false},
    };
    for (const auto& [row, title, progressTitle, value, disabled] : cases) {
        SCOPED_TRACE(std::string(row.title) + " " + std::to_string(row.current) + "/" + std::to_string(row.target));
        const auto element = AddRow(row);
        EXPECT_EQ(Text(*element, "taskName"), row.title);
        EXPECT_EQ(Text(*element, "taskReward"), "x" + std::to_string(row.star));
        EXPECT_EQ(Text(*element, "taskButtonTitle"), title);
        const auto progress = element->Q<ProgressBar>("taskProgress");
        EXPECT_EQ(progress->Title(), progressTitle);
        EXPECT_FLOAT_EQ(progress->Value(), value);
        EXPECT_EQ(element->Q("taskButton")->ClassListContains("disabled"), disabled);

        // The counter is shared by all rows, so it starts from zero for each tap.
        claims = 0;
        // The tap is sent to disabled buttons too, so a row that cannot be claimed has to ignore
        // it by itself.
        Tap(*element->Q("taskButton"));
        EXPECT_EQ(claims, disabled ? 0 : 1);
        page->Remove(*element);
    }
}

TEST_F(MissionTaskTest, AnElementWithoutTheTemplatesPartsIsRefusedByName) {
    const auto bare = std::make_shared<Element>();
    try {
        // With every part missing, the message must name taskName and the template, which tells a
        // view's author what to add. An exception of another type would pass the catch below and
        // fail the test.
        MissionTask(bare, {"Play 3 games", 10, 3, 0, false}, {});
        FAIL() << "a bare element was filled";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("'taskName'"));
        EXPECT_THAT(error.what(), ::testing::HasSubstr("MissionItem"));
    }
}

}  // namespace
}  // namespace Torvane::UI::CustomControls
