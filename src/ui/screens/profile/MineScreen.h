#pragma once

#include "engine/core/Task.h"
#include "src/model/PlayerData.h"
#include "src/model/PlayerWalletInfo.h"
#include "src/model/UserData.h"
#include "src/ui/frame/ScreenFrame.h"

#include <string_view>

namespace Torvane::UI {

// The player's profile: nickname and user id, coins and diamonds, the icons of the wallet's tokens,
// the sound switch, the privacy policy, logout, and shortcuts to the exchange and the wallet. It
// draws only from the data manager's records and their events, so a profile opened before the
// account's records arrived fills in when they do.
class MineScreen : public ScreenFrame {
public:
    static constexpr std::string_view kScreenName = "MineScreen";
    static constexpr std::string_view kPolicySetting = "privacy_url";

    // Draws the records held and asks the server for those that are not.
    void LoadData() override;
    void SetUserData(const Model::UserData& data);
    void SetPlayerData(const Model::PlayerData& data);
    void SetWalletInfo(const Model::PlayerWalletInfo& wallet);
    // Shows the sound switch as the stored flag says.
    void SetSoundInfo();
    // Flips the flag, which every page's audio obeys at once.
    void SwitchSound();
    void OpenPolicy();
    // Asks first; a confirmed logout forgets the login token and the account's records, signs out
    // of the identity service and returns to the login scene.
    void Logout();
    void OpenExchangeScreen();
    void OpenWalletScreen();

protected:
    void RegisterActions() override;
    void SubscribeData() override;

private:
    Engine::Task<void> LoadMissingRecords();
    void LeaveAccount();
};

}  // namespace Torvane::UI
