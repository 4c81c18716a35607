#pragma once

#include "engine/ui/TemplateContainer.h"
#include "platform/RecordingClipboard.h"
#include "src/ui/custom_controls/Alert.h"
#include "tests/client/ui/pages/PageTest.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::Testing {

// The wallet screens as they ship, over the home page, against a game server that answers as the
// test says, with a recording clipboard.
class WalletScreensTest : public PageTest {
protected:
    WalletScreensTest();

    // Records as the server sends them.
    static Json TokenRecord(const std::string& symbol, double balance, int scale, Json networks = Json::array());
    static Json NetworkRecord(const std::string& chain, int canWithdraw);
    static Json WalletReply(Json tokens) { return {{"token_list", std::move(tokens)}, {"withdraw_times", 0}}; }
    static Json OptionRecord(int id, const std::string& symbol, double balance, int diamond, int today, int day);
    static Json LogRecord(int id, int status, Json amount, const std::string& reason = "");
    static Json ExchangeTokenRecord(const std::string& symbol, double rate, int step);

    // Opens the screen through the catalog and lets it load.
    void OpenScreen(std::string_view name);
    // The element of the screen; fails the test when it has none.
    std::shared_ptr<Engine::UI::Element> Part(std::string_view screen, std::string_view name);
    std::string TextOf(std::string_view screen, std::string_view name);
    // The alert shown last over the screen, as "Title / Content", or "no alert".
    std::string ScreenAlertText(std::string_view screen);
    // Taps the named button of the screen's top alert and lets its work run.
    void TapScreenAlert(std::string_view screen, std::string_view button);

    Platform::RecordingClipboard clipboard;

private:
    std::shared_ptr<UI::CustomControls::Alert> ScreenAlert(std::string_view screen);
};

}  // namespace Torvane::Testing
