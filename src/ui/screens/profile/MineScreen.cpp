/*
 * Shows the account's records and offers the profile's actions. LoadData draws what DataManager
 * already holds and requests the rest; the setters run from there and from the events watched in
 * SubscribeData, so early and late records are drawn the same way. The sound flag is kept in
 * DataManager too and is read back after each switch. Logout passes through a confirmation to
 * LeaveAccount, which drops the account's data before it loads the login scene.
 */
#include "src/ui/screens/profile/MineScreen.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/SceneManager.h"
#include "platform/Browser.h"
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/ui/LabelText.h"
#include "src/ui/custom_controls/Alert.h"
#include "src/ui/custom_controls/UrlImage.h"
#include "src/ui/frame/ScreenOpener.h"
#include "src/ui/pages/LoginPage.h"
#include "src/ui/screens/wallet/ExchangeScreen.h"
#include "src/ui/screens/wallet/WalletScreen.h"
#include "src/utils/UtilsFirebase.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::UI {

using CustomControls::Alert;
using CustomControls::AlertAction;
using CustomControls::AlertOption;
using Data::DataManager;
using Data::HttpApi;
using Engine::Log;

namespace {

constexpr float kLogoutMaskAlpha = 50;

// The amount of one of the balance panels.
void SetBalancePanel(const Engine::UI::Element& root, std::string_view panel, std::int32_t value) {
    // A view without the panel is left as it is, so callers need not check for it.
    if (const auto found = root.Q(panel)) {
        SetLabelText(*found, "DataValue", std::to_string(value));
    }
}

}  // namespace

void MineScreen::RegisterActions() {
    OnClick("PolicyButton", [this] { OpenPolicy(); });
    // A view may leave the sound switch out.
    if (Root()->Q("SoundButton")) {
        OnClick("SoundButton", [this] { SwitchSound(); });
    }
    OnClick("LogoutButton", [this] { Logout(); });
    OnClick("CoinExchangeBtn", [this] { OpenExchangeScreen(); });
    OnClick("ToWallet", [this] { OpenWalletScreen(); });
}

// Each event redraws only its own record's part, so the three answers may arrive in any order.
void MineScreen::SubscribeData() {
    auto& data = DataManager::Instance();
    WatchRecord(data.OnUserDetailChanged, [this](const Model::UserData& user) { SetUserData(user); });
    WatchRecord(data.OnPlayerDataChanged, [this](const Model::PlayerData& player) { SetPlayerData(player); });
    WatchRecord(data.OnWalletInfoChanged, [this](const Model::PlayerWalletInfo& wallet) { SetWalletInfo(wallet); });
}

void MineScreen::LoadData() {
    const auto& data = DataManager::Instance();
    // A record not yet held is skipped here; its part of the page is filled by its event.
    if (const auto& user = data.UserData.Get()) {
        SetUserData(*user);
    }
    if (const auto& player = data.PlayerData.Get()) {
        SetPlayerData(*player);
    }
    if (const auto& wallet = data.WalletInfo.Get()) {
        SetWalletInfo(*wallet);
    }
    SetSoundInfo();
    // Started after the held records are drawn; with all three present it sends no request.
    Launch(LoadMissingRecords());
}

// Each answer lands in its cache, whose event fills in its part of the page. A record still on its
// way for the home page is asked for again rather than waited for: that load may have failed.
Engine::Task<void> MineScreen::LoadMissingRecords() {
    const auto& data = DataManager::Instance();
    // Holds up to three calls, awaited together: with only the wallet missing there is one. The
    // replies are not read here, as the drawing is left to the events.
    std::vector<Engine::Task<HttpApi::Reply>> calls;
    if (!data.UserData.Get()) {
        calls.push_back(HttpApi::UserInfo(Root()));
    }
    if (!data.PlayerData.Get()) {
        calls.push_back(HttpApi::PlayerInfo(Root()));
    }
    if (!data.WalletInfo.Get()) {
        calls.push_back(HttpApi::WalletInfo(Root()));
    }
    co_await Engine::WhenAll(std::move(calls));
}

void MineScreen::SetUserData(const Model::UserData& data) {
    // A missing nickname is drawn as empty text, which also wipes the name shown before.
    SetLabelText(*Root(), "NicknameValue", data.UserDetail.Nickname.value_or(""));
    SetLabelText(*Root(), "UserIDValue", std::to_string(data.UserDetail.ID));
    const auto avatar = Root()->Q("Avatar");
    // The image is loaded only if the view has the avatar element and the record a non-empty
    // address; otherwise the picture stays as it is.
    if (avatar && data.UserDetail.Avatar && !data.UserDetail.Avatar->empty()) {
        RunOwned(CustomControls::UrlImage(avatar, *data.UserDetail.Avatar).LoadImage());
    }
}

void MineScreen::SetPlayerData(const Model::PlayerData& data) {
    Log::Info("SetPlayerData: " + data.Describe());
    // The Ticket balance is what the page shows as coins.
    SetBalancePanel(*Root(), "CoinItemPanel", data.Asset.Ticket);
    SetBalancePanel(*Root(), "DiamondItemPanel", data.Asset.Diamonds);
}

void MineScreen::SetWalletInfo(const Model::PlayerWalletInfo& wallet) {
    const auto icons = Root()->Q("TokenIcons");
    if (!icons) {
        return;
    }
    // Emptied first, since this runs on every wallet event and would otherwise add the same icons
    // again.
    icons->Clear();
    for (const auto& token : wallet.TokenList) {
        auto icon = std::make_shared<Engine::UI::Element>();
        icon->AddToClassList("view-token-icon");
        // The symbol picks the picture: "ABC" gives the class bg-img-token-ABC. A token without a
        // symbol still gets its element, with the bare prefix as its class.
        icon->AddToClassList("bg-img-token-" + token.Symbol.value_or(""));
        icons->Add(std::move(icon));
    }
}

void MineScreen::SetSoundInfo() {
    // The flag means off, so the two marks take opposite values: when it is true, SoundOn is
    // hidden, SoundOff is shown and the label reads "Sound Off". A view may lack either mark.
    const bool off = DataManager::Instance().GetSoundOff();
    if (const auto button = Root()->Q("SoundButton")) {
        if (const auto on = button->Q("SoundOn")) {
            on->SetDisplayed(!off);
        }
        if (const auto offMark = button->Q("SoundOff")) {
            offMark->SetDisplayed(off);
        }
    }
    SetLabelText(*Root(), "SoundLable", off ? "Sound Off" : "Sound On");
}

void MineScreen::SwitchSound() {
    auto& data = DataManager::Instance();
    const bool off = !data.GetSoundOff();
    // Stored before the redraw, because SetSoundInfo reads the flag from DataManager.
    data.SetSoundOff(off);
    Log::Info(std::string("SwitchSound ") + (off ? "True" : "False"));
    SetSoundInfo();
}

void MineScreen::OpenPolicy() {
    PlayButtonSound();
    Log::Info("OpenPolicy");
    // The address is read from the settings at each tap, under the key kPolicySetting.
    Platform::Browser::Current().Open(Engine::Settings::Current().GetString(kPolicySetting));
}

void MineScreen::Logout() {
    PlayButtonSound();
    Alert::ShowAlert(Root(), AlertOption{.MaskAlpha = kLogoutMaskAlpha,
                                         .Title = "Logout",
                                         .Content = "Confirm to logout?",
                                         .ConfirmButtonText = "Confirm",
                                         .CancelButtonText = "Cancel",
                                         .ConfirmCallback = [this](AlertAction action, Alert& alert) {
                                             // Closed for either answer, and ahead of
                                             // LeaveAccount, which goes on to load another scene.
                                             alert.Close();
                                             if (action == AlertAction::Confirm) {
                                                 LeaveAccount();
                                             } else {
                                                 Log::Info("cancel");
                                             }
                                         }});
}

// The order matters: the token and the records are dropped before the sign-out, whose exception is
// caught, and the scene is loaded after the catch. A failed sign-out therefore still ends at the
// login, with the local account data gone.
void MineScreen::LeaveAccount() {
    Log::Info("logout");
    auto& data = DataManager::Instance();
    data.DelteToken();
    data.ClearAccountRecords();
    // The game's login is gone either way: a sign-out the identity service could not keep (the
    // wrapper has logged it) only lets the next sign-in offer the same account again.
    try {
        Utils::UtilsFirebase::Instance().SignOut();
    } catch (const std::exception&) {
    }
    Engine::SceneManager::Current().LoadScene(LoginPage::kSceneName);
}

void MineScreen::OpenExchangeScreen() {
    PlayButtonSound();
    ScreenOpener::Open<ExchangeScreen>(std::string(ExchangeScreen::kScreenName));
}

void MineScreen::OpenWalletScreen() {
    PlayButtonSound();
    ScreenOpener::Open<WalletScreen>(std::string(WalletScreen::kScreenName));
}

}  // namespace Torvane::UI
