/*
 * Shares through `ShareSheet::Current()` and checks what the sheet on the test's stack did with
 * the text. Neither test hands its sheet over, so both rely on a constructed sheet becoming the
 * current one. The result names the way taken, "recorder" or "clipboard", beside the status.
 */
#include "platform/ClipboardShareSheet.h"
#include "platform/RecordingClipboard.h"
#include "platform/RecordingShareSheet.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace Torvane::Platform {
namespace {

class ShareSheetTest : public Testing::EngineTest {};

TEST_F(ShareSheetTest, RecorderKeepsEachShareAndReportsItShared) {
    RecordingShareSheet sheet;

    auto first = ShareSheet::Current().Share("Join my team", "https://torvane.example/i/AB12");
    auto second = ShareSheet::Current().Share("Join my team", "https://torvane.example/i/CD34");

    // Nothing runs the loop between the share and this check, so the task has to be complete on
    // return. The assertion also guards the reading of the result.
    ASSERT_TRUE(first.IsDone());
    EXPECT_EQ(first.Result(), (ShareResult{ShareStatus::Shared, "recorder"}));
    EXPECT_EQ(ShareStatusName(second.Result().status), "Shared");
    EXPECT_EQ(sheet.SharedTexts(),
              (std::vector<RecordingShareSheet::SharedText>{{"Join my team", "https://torvane.example/i/AB12"},
                                                            {"Join my team", "https://torvane.example/i/CD34"}}));
}

TEST_F(ShareSheetTest, DesktopSharePutsTheTextOnTheClipboard) {
    RecordingClipboard clipboard;
    ClipboardShareSheet sheet;

    auto shared = ShareSheet::Current().Share("Join my team", "Join my team\nhttps://torvane.example/i/AB12");

    ASSERT_TRUE(shared.IsDone());
    EXPECT_EQ(shared.Result(), (ShareResult{ShareStatus::Shared, "clipboard"}));
    EXPECT_EQ(clipboard.LastCopiedText(), "Join my team\nhttps://torvane.example/i/AB12");
}

}  // namespace
}  // namespace Torvane::Platform
