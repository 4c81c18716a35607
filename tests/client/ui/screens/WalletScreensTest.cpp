/*
 * Puts a stored token and an entered home scene under the wallet screen tests, and gives them
 * record builders, element lookups and alert taps. A test sets the server's answers, opens a
 * screen through the catalog, then reads or taps parts found by name under that screen's root. The
 * helpers that act on a screen let half a second pass afterwards, so that the work they start has
 * run before the next check.
 */
#include "tests/client/ui/screens/WalletScreensTest.h"

#include "engine/ui/Label.h"
#include "src/ui/pages/ScreenCatalog.h"

namespace Torvane::Testing {

using namespace Engine::UI;

WalletScreensTest::WalletScreensTest() {
    // The home scene sends its loads once it is entered, so the token and the answers have to be
    // in place first.
    StoreToken();
    AnswerHomeLoads(PlayerRecord(150, 60, 10));
    Enter("HomeScene");
}

ClientTest::Json WalletScreensTest::TokenRecord(const std::string& symbol, double balance, int scale, Json networks) {
    return {{"symbol", symbol},
            {"balance", balance},
            {"withdraw_limit", 10},
            {"withdraw_symbol", symbol},
            {"scale", scale},
            {"network", "TRC20"},
            {"ticket_exchange_price", 1},
            {"pledge_ticket_earning", 0},
            {"networks", std::move(networks)}};
}

ClientTest::Json WalletScreensTest::NetworkRecord(const std::string& chain, int canWithdraw) {
    // Only the chain and can_withdraw vary; the symbol stays usdt, whatever token the record is
    // put under.
    return {{"symbol", "usdt"}, {"chain_net", chain}, {"sub_symbol", "USDT"},
            {"name", chain},    {"fee", 1.5},         {"recharge_limit", 5},
            {"block", "chain"}, {"can_recharge", 1},  {"can_withdraw", canWithdraw}};
}

ClientTest::Json WalletScreensTest::OptionRecord(int id, const std::string& symbol, double balance, int diamond,
                                                 int today, int day) {
    // The symbol goes into both symbol and token_symbol, so these tests cannot tell which of the
    // two a screen reads.
    return {{"balance", balance}, {"day_times", day}, {"diamond", diamond},   {"disable", 0},
            {"id", id},           {"symbol", symbol}, {"today_times", today}, {"token_symbol", symbol}};
}

ClientTest::Json WalletScreensTest::LogRecord(int id, int status, Json amount, const std::string& reason) {
    return {{"id", id},
            {"symbol", "usdt"},
            {"address", "TJRabPrwbZy45sbavfcjinPJC18kjpRTv8"},
            {"amount", std::move(amount)},
            {"tx_hash", ""},
            {"status", status},
            {"reason", reason},
            {"create_at", 1'790'000'000}};
}

ClientTest::Json WalletScreensTest::ExchangeTokenRecord(const std::string& symbol, double rate, int step) {
    return {{"exchange_rate", rate}, {"scale", 4}, {"step", step}, {"symbol", symbol}};
}

void WalletScreensTest::OpenScreen(std::string_view name) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(UI::ScreenCatalog::Open(std::string(name)));
    RunSeconds(0.5);
}

std::shared_ptr<Element> WalletScreensTest::Part(std::string_view screen, std::string_view name) {
    auto found = ScreenRoot(screen)->Q(name);
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded and
    // the caller still gets null.
    EXPECT_TRUE(found) << "the screen " << screen << " has no element \"" << name << "\"";
    return found;
}

std::string WalletScreensTest::TextOf(std::string_view screen, std::string_view name) {
    const auto label = ScreenRoot(screen)->Q<Label>(name);
    // A missing label gives a telling text, so the caller's comparison fails with the label's name
    // in its message.
    return label ? label->Text() : "no label " + std::string(name);
}

std::shared_ptr<UI::CustomControls::Alert> WalletScreensTest::ScreenAlert(std::string_view screen) {
    const auto alerts = ScreenRoot(screen)->Query<UI::CustomControls::Alert>();
    // The last alert in query order is taken as the top one when several are present.
    return alerts.empty() ? nullptr : alerts.back();
}

std::string WalletScreensTest::ScreenAlertText(std::string_view screen) {
    const auto alert = ScreenAlert(screen);
    if (!alert) {
        return "no alert";
    }
    return alert->Q<Label>("Title")->Text() + " / " + alert->Q<Label>("Content")->Text();
}

void WalletScreensTest::TapScreenAlert(std::string_view screen, std::string_view button) {
    const auto alert = ScreenAlert(screen);
    ASSERT_TRUE(alert) << "no alert to tap " << button << " on";
    Tap(*alert->Q(button));
    RunSeconds(0.5);
}

}  // namespace Torvane::Testing
