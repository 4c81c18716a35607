/*
 * These tests cover the player's profile page: what it shows, how it follows the shared records,
 * its sound switch, its shortcuts and the logout. The page reads from the `DataManager` singleton,
 * so a test either sets records there directly or queues server replies for the page to fetch.
 * Replies, refusals and stored flags have to be in place before the screen opens, as opening is
 * what triggers the loads. Results are read back from the labels, the recorded sounds, the log,
 * the browser and identity fakes, and the name of the scene.
 */
#include "engine/scene/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIDocument.h"
#include "src/data/DataManager.h"
#include "src/ui/frame/ScreenOpener.h"
#include "src/ui/screens/profile/MineScreen.h"
#include "src/utils/UtilsPlayerPrefs.h"
#include "tests/client/ui/screens/WalletScreensTest.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace Torvane::UI {
namespace {

using namespace Engine::UI;
using Data::DataManager;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr std::string_view kMine = "MineScreen";

// The profile over the home page of the player Ada (user 7) with 150 coins and 60 diamonds.
class MineScreenTest : public Testing::WalletScreensTest {
protected:
    // An empty token list is the default reply, so tests that don't care about the wallet open a
    // page without icons. Those that do care queue their own reply before `OpenScreen`.
    MineScreenTest() { Answer("/api/v1/wallet/token_wallet", WalletReply(Json::array())); }

    // Both balance panels name their label `DataValue`, so the search has to start at the panel
    // and not at the screen's root.
    std::string PanelValue(std::string_view panel) { return Part(kMine, panel)->Q<Label>("DataValue")->Text(); }
    // Gives one class list per icon in drawing order, so a single comparison checks the number of
    // icons, their order and their pictures.
    std::vector<std::vector<std::string>> TokenIconClasses() {
        std::vector<std::vector<std::string>> classes;
        for (const auto& icon : Part(kMine, "TokenIcons")->Children()) {
            classes.push_back(icon->ClassList());
        }
        return classes;
    }
    // The home page's music voice: the one source every page and screen plays on.
    std::optional<Engine::NullAudioBackend::Voice> Music() {
        // Goes from the camera's audio source to the voice the null backend holds for it, which
        // makes the muted state readable without any real sound. The result is empty if the
        // backend has no such voice.
        const auto camera = scenes.CurrentScene().Find("Main Camera");
        return sounds->VoiceOf(camera->GetComponent<Engine::AudioSource>()->VoiceId());
    }
    // Call this only after a sound has been played, since `back()` on an empty list is undefined.
    const Engine::NullAudioBackend::PlayedSound& LastSound() { return sounds->Played().back(); }
};

TEST_F(MineScreenTest, ThePageShowsTheAccountItsBalancesAndTheWalletsTokensInOrder) {
    // `Weth` is in mixed case to show that the symbol goes into the class name unchanged, as
    // `bg-img-token-Weth`.
    Answer("/api/v1/wallet/token_wallet",
           WalletReply({TokenRecord("usdt", 1, 2), TokenRecord("Weth", 2, 2), TokenRecord("wbtc", 3, 2)}));
    OpenScreen(kMine);

    EXPECT_EQ(TextOf(kMine, "NicknameValue"), "Ada");
    EXPECT_EQ(TextOf(kMine, "UserIDValue"), "7");
    EXPECT_EQ(PanelValue("CoinItemPanel"), "150");
    EXPECT_EQ(PanelValue("DiamondItemPanel"), "60");
    EXPECT_THAT(TokenIconClasses(), ElementsAre(ElementsAre("view-token-icon", "bg-img-token-usdt"),
                                                ElementsAre("view-token-icon", "bg-img-token-Weth"),
                                                ElementsAre("view-token-icon", "bg-img-token-wbtc")));
    EXPECT_TRUE(LogContains("SetPlayerData: tickets 150, diamonds 60"));

    // The records are replaced while the page is open, and no time is run before the checks, so
    // the page has to redraw within the `Set` call itself.
    DataManager::Instance().PlayerData.Set(std::make_shared<const Model::PlayerData>(PlayerRecord(9, 1234, 1)));
    DataManager::Instance().WalletInfo.Set(
        std::make_shared<const Model::PlayerWalletInfo>(WalletReply({TokenRecord("matic", 1, 2)})));
    EXPECT_EQ(PanelValue("CoinItemPanel"), "9");
    EXPECT_EQ(PanelValue("DiamondItemPanel"), "1234") << "whole numbers, not the home page's 1.23K";
    EXPECT_EQ(TokenIconClasses().size(), 1u) << "the icons are drawn again, not added to";
}

TEST_F(MineScreenTest, TheLongestNamesAndBalancesStayInsideTheirPanels) {
    Json account = AccountRecord();
    account["user"]["nickname"] = "Maximilian Barrelbreaker of the Northern Lanes";
    // This is the largest 32-bit signed integer, ten digits long and so the widest positive number
    // an `int` can put into these labels.
    account["user"]["id"] = 2147483647;
    DataManager::Instance().UserData.Set(std::make_shared<const Model::UserData>(account));
    DataManager::Instance().PlayerData.Set(
        std::make_shared<const Model::PlayerData>(PlayerRecord(2147483647, 2147483647, 10)));
    OpenScreen(kMine);
    // The bounds read below come from the layout, which has to be worked out again for the long
    // texts first.
    UIDocument::PanelOf(scenes.CurrentScene())->Refresh();

    // A label's text, as far as the nearest ancestor that clips lets it show, lies inside `panel`.
    const auto inside = [](const Label& label, const Element& panel) {
        const auto box = label.WorldBound();
        // Measures the text itself, because a text can run past the box of its label and the box
        // alone would hide that.
        float right = box.x + FontMetrics::Default().MeasureWidth(label.Text(), label.ResolvedStyle().fontSize);
        // The search begins at the parent and stops at the first ancestor that hides overflow. For
        // a text starting at 100 and 300 wide, the right edge is 400, but an ancestor that clips
        // at 250 brings it down to 250, and only that visible part has to fit the panel.
        for (const Element* clip = label.Parent(); clip != nullptr; clip = clip->Parent()) {
            if (clip->ResolvedStyle().overflow == Overflow::Hidden) {
                right = std::min(right, clip->WorldBound().x + clip->WorldBound().width);
                break;
            }
        }
        const auto bound = panel.WorldBound();
        return box.x >= bound.x && right <= bound.x + bound.width && box.y + box.height <= bound.y + bound.height;
    };
    // The panel is reached from the avatar, two levels up, so a change to the nesting in the view
    // also changes which element is measured here.
    const auto profile = Part(kMine, "Avatar")->Parent()->Parent();
    EXPECT_TRUE(inside(*ScreenRoot(kMine)->Q<Label>("NicknameValue"), *profile)) << "cut at the panel's edge";
    EXPECT_TRUE(inside(*ScreenRoot(kMine)->Q<Label>("UserIDValue"), *profile));
    for (const char* panel : {"CoinItemPanel", "DiamondItemPanel"}) {
        EXPECT_TRUE(inside(*Part(kMine, panel)->Q<Label>("DataValue"), *Part(kMine, panel))) << panel;
    }
    const auto logout = Part(kMine, "LogoutButton")->WorldBound();
    // The logout button stands for the bottom of the page: if it ends within the root's height,
    // the content down to it fits without scrolling.
    EXPECT_LE(logout.y + logout.height, ScreenRoot(kMine)->WorldBound().height) << "the page needs no scrolling";
}

TEST_F(MineScreenTest, AHeldWalletIsDrawnAtOnceAndAFailedFetchLeavesTheIconsAsTheViewHasThem) {
    // With a wallet already in the `DataManager`, opening draws its icon and sends no request,
    // which the count of 0 proves.
    DataManager::Instance().WalletInfo.Set(
        std::make_shared<const Model::PlayerWalletInfo>(WalletReply({TokenRecord("usdt", 1, 2)})));
    OpenScreen(kMine);
    EXPECT_EQ(RequestCount("/api/v1/wallet/token_wallet"), 0);
    EXPECT_EQ(TokenIconClasses().size(), 1u);
    Tap(*Part(kMine, "goBack"));

    // The held wallet has to go before the second opening, or the page would draw it again and
    // never run into the refusal.
    DataManager::Instance().WalletInfo.Clear();
    Refuse("/api/v1/wallet/token_wallet", 1004, "The wallet is busy");
    OpenScreen(kMine);
    EXPECT_EQ(ScreenAlertText(kMine), "TIPS / The wallet is busy");
    EXPECT_TRUE(Part(kMine, "TokenIcons")->Children().empty());
    EXPECT_EQ(TextOf(kMine, "NicknameValue"), "Ada") << "the rest of the page is filled";
    EXPECT_EQ(TextOf(kMine, "SoundLable"), "Sound On");
}

TEST_F(MineScreenTest, AProfileOpenedBeforeTheAccountArrivedFillsInWhenItDoes) {
    // Both account requests are refused as well as the records cleared, so neither older data nor
    // the page's own loads can fill the labels before the test does.
    DataManager::Instance().ClearAccountRecords();
    Refuse("/api/v1/user/info", 1004, "The server is busy");
    Refuse("/api/v1/game/player_info", 1004, "The server is busy");
    OpenScreen(kMine);
    EXPECT_EQ(TextOf(kMine, "NicknameValue"), "");
    EXPECT_EQ(PanelValue("CoinItemPanel"), "0") << "the view's own text until the player arrives";

    // The answer to anyone's next request.
    DataManager::Instance().UserData.Set(std::make_shared<const Model::UserData>(AccountRecord()));
    DataManager::Instance().PlayerData.Set(std::make_shared<const Model::PlayerData>(PlayerRecord(42, 5, 1)));
    EXPECT_EQ(TextOf(kMine, "NicknameValue"), "Ada");
    EXPECT_EQ(PanelValue("CoinItemPanel"), "42");

    Tap(*Part(kMine, "goBack"));
    // The second half needs a new page with nothing held, this time with replies that succeed. The
    // 77 can then only come from the page's own request, as the record set earlier had 42.
    DataManager::Instance().ClearAccountRecords();
    AnswerHomeLoads(PlayerRecord(77, 5, 1));
    OpenScreen(kMine);
    EXPECT_EQ(PanelValue("CoinItemPanel"), "77") << "the profile asks for what is missing itself";
    EXPECT_EQ(TextOf(kMine, "UserIDValue"), "7");
}

TEST_F(MineScreenTest, TheSoundSwitchStoresTheFlagAndEveryPagesAudioObeysItAtOnce) {
    OpenScreen(kMine);
    const auto soundOn = Part(kMine, "SoundOn");
    const auto soundOff = Part(kMine, "SoundOff");
    EXPECT_TRUE(Shown(*soundOn));
    EXPECT_FALSE(Shown(*soundOff));
    // Opening the page may already have played sounds, so the switch is judged by whether this
    // number stays the same.
    const auto played = sounds->Played().size();

    Tap(*Part(kMine, "SoundButton"));
    EXPECT_TRUE(Utils::UtilsPlayerPrefs::GetBool("soundOff"));
    EXPECT_EQ(TextOf(kMine, "SoundLable"), "Sound Off");
    EXPECT_FALSE(Shown(*soundOn));
    EXPECT_TRUE(Shown(*soundOff));
    EXPECT_TRUE(Music()->muted);
    EXPECT_EQ(sounds->Played().size(), played) << "the switch plays no button sound";
    EXPECT_TRUE(LogContains("SwitchSound True"));

    // Muting does not stop a sound from being played: the backend still records `btn-ok`, but with
    // its muted flag set.
    Tap(*Part(kMine, "PolicyButton"));
    EXPECT_EQ(LastSound().key, "btn-ok");
    EXPECT_TRUE(LastSound().muted) << "the screen's own sounds are silenced too";

    Tap(*Part(kMine, "SoundButton"));
    EXPECT_FALSE(Utils::UtilsPlayerPrefs::GetBool("soundOff"));
    EXPECT_EQ(TextOf(kMine, "SoundLable"), "Sound On");
    EXPECT_TRUE(Shown(*soundOn));
    EXPECT_FALSE(Music()->muted);
    EXPECT_TRUE(LogContains("SwitchSound False"));
}

TEST_F(MineScreenTest, TheStoredFlagIsShownWhenThePageOpens) {
    // The flag is set without touching the page, so what the page shows has to come from the
    // stored value and not from a tap.
    DataManager::Instance().SetSoundOff(true);
    OpenScreen(kMine);
    EXPECT_EQ(TextOf(kMine, "SoundLable"), "Sound Off");
    EXPECT_TRUE(Shown(*Part(kMine, "SoundOff")));
}

TEST_F(MineScreenTest, AViewWithoutTheSoundSwitchStillWorks) {
    // Opens the screen directly and runs no time, so the switch can be taken out of the view
    // before the page goes through its start.
    const auto screen = ScreenOpener::Open<MineScreen>(std::string(kMine));
    ScreenRoot(kMine)->Q("SoundButton")->RemoveFromHierarchy();
    // Starts the log afresh, so that the last check sees only the lines written after the button
    // was removed.
    Engine::Log::ClearHistory();
    RunSeconds(0.5);
    EXPECT_EQ(TextOf(kMine, "NicknameValue"), "Ada");
    // The label left the view together with the button, and `TextOf` answers with this text when
    // it finds no such label.
    EXPECT_EQ(TextOf(kMine, "SoundLable"), "no label SoundLable");
    EXPECT_THAT(LogLines(), ::testing::Not(::testing::Contains(HasSubstr("SoundButton"))));
}

TEST_F(MineScreenTest, ThePolicyOpensInTheBrowserAndTheShortcutsOpenTheExchangeAndTheWallet) {
    // The exchange screen loads this list when it opens, and an empty one is enough because only
    // the opening is checked.
    Answer("/api/v1/wallet/token_exchange_list", {{"token_list", Json::array()}});
    OpenScreen(kMine);
    Tap(*Part(kMine, "PolicyButton"));
    // The expected address is read from the same settings the page uses, so the test holds
    // whatever the configured value is.
    EXPECT_THAT(browser.OpenedAddresses(), ElementsAre(settings.GetString("privacy_url")));
    EXPECT_TRUE(LogContains("OpenPolicy"));

    Tap(*Part(kMine, "CoinExchangeBtn"));
    RunSeconds(0.5);
    EXPECT_TRUE(IsOpen("ExchangeScreen"));
    Tap(*Part("ExchangeScreen", "goBack"));
    RunSeconds(0.1);
    Tap(*Part(kMine, "ToWallet"));
    RunSeconds(0.5);
    EXPECT_TRUE(IsOpen("WalletScreen"));
    // One sound each for the policy, the exchange shortcut, the exchange's back button and the
    // wallet shortcut makes four.
    EXPECT_EQ(OneShots("btn-ok"), 4) << "the policy, both shortcuts and the exchange's way back";
}

TEST_F(MineScreenTest, CancellingTheLogoutKeepsTheTokenAndTheScene) {
    OpenScreen(kMine);
    Tap(*Part(kMine, "LogoutButton"));
    EXPECT_EQ(ScreenAlertText(kMine), "Logout / Confirm to logout?");
    // The alert is held in a variable only to check its buttons: both texts are set and the
    // separate close button is hidden, so the player has to pick one of the two.
    const auto alert = ScreenRoot(kMine)->Query<CustomControls::Alert>().back();
    EXPECT_EQ(alert->Q<Button>("ConfirmButton")->Text(), "Confirm");
    EXPECT_EQ(alert->Q<Button>("CancelButton")->Text(), "Cancel");
    EXPECT_FALSE(Shown(*alert->Q("CloseButton")));
    TapScreenAlert(kMine, "CancelButton");

    // `ScreenAlertText` gives this text when no alert is left on the screen.
    EXPECT_EQ(ScreenAlertText(kMine), "no alert");
    EXPECT_TRUE(LogContains("cancel"));
    // The token, the sign-out count and the scene are checked together, since a logout changes all
    // three.
    EXPECT_EQ(DataManager::Instance().GetToken(), "tk-1");
    EXPECT_EQ(identity.SignOutCount(), 0);
    EXPECT_EQ(SceneName(), "HomeScene");
    EXPECT_TRUE(IsOpen(kMine));
}

TEST_F(MineScreenTest, LogoutForgetsTheTokenAndTheAccountSignsOutAndReturnsToTheLogin) {
    // The login scene asks for the version when it starts, and this reply lets it do so after the
    // logout.
    Answer("/api/v1/config/check_app_version", VersionReply(false));
    auto& data = DataManager::Instance();
    data.WalletInfo.Set(std::make_shared<const Model::PlayerWalletInfo>(WalletReply({TokenRecord("usdt", 1, 2)})));
    // Any value other than 0 would do. It makes the reset to 0 at the end visible.
    data.LastGameLogID = 41;
    OpenScreen(kMine);
    Tap(*Part(kMine, "LogoutButton"));
    TapScreenAlert(kMine, "ConfirmButton");
    RunSeconds(1);

    EXPECT_TRUE(LogContains("logout"));
    // The token is checked in both places, in the stored preferences and in the `DataManager`,
    // because one left in either could resume the login.
    EXPECT_EQ(Utils::UtilsPlayerPrefs::GetString("token"), "");
    EXPECT_EQ(data.GetToken(), "");
    EXPECT_EQ(identity.SignOutCount(), 1);
    // A full second has passed since the tap, long enough for a leftover token to have shown
    // itself by leaving this scene.
    EXPECT_EQ(SceneName(), "LoginScene") << "and it stays there, with no login to resume";
    EXPECT_EQ(data.UserData.Get(), nullptr);
    EXPECT_EQ(data.PlayerData.Get(), nullptr);
    EXPECT_EQ(data.WalletInfo.Get(), nullptr);
    EXPECT_EQ(data.LastGameLogID, 0);
}

TEST_F(MineScreenTest, ASignOutTheIdentityServiceCannotKeepStillEndsTheLogin) {
    Answer("/api/v1/config/check_app_version", VersionReply(false));
    // The sign-out itself now fails. The error may only be logged: the token still has to go and
    // the login scene still has to open.
    identity.SetSignOutError("the identity service is unreachable");
    OpenScreen(kMine);
    Tap(*Part(kMine, "LogoutButton"));
    TapScreenAlert(kMine, "ConfirmButton");
    RunSeconds(1);
    EXPECT_TRUE(LogContains("Sign-out error: the identity service is unreachable"));
    EXPECT_EQ(Utils::UtilsPlayerPrefs::GetString("token"), "");
    EXPECT_EQ(SceneName(), "LoginScene");
}

}  // namespace
}  // namespace Torvane::UI
