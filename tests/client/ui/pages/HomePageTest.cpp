/*
 * Checks the home page against a fake server: what it shows, which requests its buttons send and
 * which screens they open. EnterWith registers the answers and enters the scene, whose start loads
 * the player once; that load is the 1 in many request counts below, and a 2 means one reload after
 * it. The page redraws whenever DataManager's PlayerData is set, by a reply or by a test. Taps
 * only start work, so tests run the loop before they look at replies, alerts or the scene. Video
 * events are raised off the main thread and must have no effect until the loop runs.
 */
#include "engine/scene/AudioSource.h"
#include "engine/ui/Label.h"
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/ui/custom_controls/Tutorial.h"
#include "src/ui/frame/ScreenFrame.h"
#include "src/ui/pages/ScreenCatalog.h"
#include "src/ui/screens/mission/TaskScreen.h"
#include "src/ui/screens/profile/MineScreen.h"
#include "src/utils/Utils.h"
#include "src/utils/UtilsPlayerPrefs.h"
#include "tests/client/ui/pages/PageTest.h"

#include <gmock/gmock.h>

namespace Torvane::UI {
namespace {

using namespace Engine::UI;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Testing::PageTest;

class HomePageTest : public PageTest {
protected:
    HomePageTest() { StoreToken(); }

    // The order matters: the page asks for the player as soon as it starts, so the answers have to
    // be there first.
    void EnterWith(const Json& player) {
        AnswerHomeLoads(player);
        Enter("HomeScene");
    }
    // Gives the first label of that name on the page. Names such as DiamondValue occur more than
    // once, and the first is the top counter.
    std::string Text(std::string_view name) { return Find<Label>(name)->Text(); }
    // Searches inside one panel, because both skills use the same names for their labels.
    std::string SkillText(std::string_view panel, std::string_view name) { return Find(panel)->Q<Label>(name)->Text(); }
};

TEST_F(HomePageTest, TheCountersAndSkillsShowTheServersRecordAndRedrawWithEveryNewOne) {
    struct Case {
        int ticket;
        const char* shown;
    };
    Json player = PlayerRecord(999, 1234, 7);
    // A next fee of 0 means the highest level, so the rate skill must hide its price while the
    // damage skill shows 55.
    player["skill"] = {{"damage", 4}, {"damage_next_fee", 55}, {"rate", 10}, {"rate_next_fee", 0}};
    // Notice 2 belongs to the shop; the invite button's icon has to stay hidden, which shows that
    // notices are told apart.
    player["notices"] = {2};
    EnterWith(player);

    EXPECT_EQ(Text("CoinValue"), "999");
    EXPECT_EQ(Text("DiamondValue"), "1.23K") << "the first DiamondValue is the top counter";
    EXPECT_EQ(Text("EnergyValue"), "7");
    EXPECT_EQ(SkillText("DamageSkill", "SkillValue"), "4");
    EXPECT_EQ(SkillText("DamageSkill", "DataValue"), "55");
    EXPECT_TRUE(Shown(*Find("DamageSkill")->Q("DiamondValue")));
    EXPECT_EQ(SkillText("RateSkill", "SkillValue"), "10");
    EXPECT_FALSE(Shown(*Find("RateSkill")->Q("DiamondValue"))) << "a skill at its highest level has no price";
    EXPECT_TRUE(Shown(*Find("ShopButton")->Q("NotifyIcon")));
    EXPECT_FALSE(Shown(*Find("InviteButton")->Q("NotifyIcon")));

    // From a thousand on, values are shortened to at most two decimals with no trailing zeros:
    // 1500 is "1.5K" and 1234 is "1.23K".
    for (const auto& [ticket, shown] : {Case{1500, "1.5K"}, Case{1234, "1.23K"}, Case{0, "0"}}) {
        // Setting the record is enough to redraw the page at once; no frame runs and no request is
        // sent between this and the check.
        Data::DataManager::Instance().PlayerData.Set(
            std::make_shared<const Model::PlayerData>(PlayerRecord(ticket, 0, 0)));
        EXPECT_EQ(Text("CoinValue"), shown) << ticket;
    }
    // The records set in the loop do not carry the notice added above, so the icon has to go away
    // again.
    EXPECT_FALSE(Shown(*Find("ShopButton")->Q("NotifyIcon")));
}

TEST_F(HomePageTest, PlayStartsAGameOnlyWithEnergyAndNeverDeductsItItself) {
    EnterWith(PlayerRecord(0, 0, 0));
    // The answer is ready although no request is expected, so a game started without energy would
    // succeed and be noticed.
    Answer("/api/v1/game/game_start", {{"log_id", 41}});

    Tap("PlayButton");
    RunSeconds(0.5);
    EXPECT_EQ(RequestCount("/api/v1/game/game_start"), 0);
    EXPECT_EQ(AlertText(), "TIPS / Energy is not enough，watch video to get energy");
    EXPECT_FALSE(Shown(*TopAlert()->Q("ConfirmButton")));
    EXPECT_EQ(TopAlert()->Q<Label>("WatchLabel")->Text(), "Get Energy");
    TapAlert("CancelButton");
    EXPECT_EQ(TopAlert(), nullptr);
    // The tap on Play has its own sound, and "btn-ok" was played by the alert's button.
    EXPECT_EQ(OneShots("play"), 1);
    EXPECT_EQ(OneShots("btn-ok"), 1);

    // One point of energy is enough. The page goes by the record it holds at the time of the tap.
    Data::DataManager::Instance().PlayerData.Set(std::make_shared<const Model::PlayerData>(PlayerRecord(0, 0, 1)));
    Tap("PlayButton");
    RunSeconds(0.5);
    EXPECT_EQ(RequestCount("/api/v1/game/game_start"), 1);
    EXPECT_EQ(SceneName(), "GameScene");
    // The id from the reply is kept in the data manager, where the game scene finds it for its
    // settlement.
    EXPECT_EQ(Data::DataManager::Instance().LastGameLogID, 41);
}

TEST_F(HomePageTest, ARefusedGameStartStaysHomeUnderTheServersMessage) {
    // Energy of 3 passes the page's own check, so the refusal can only come from the server.
    EnterWith(PlayerRecord(0, 0, 3));
    Refuse("/api/v1/game/game_start", 1005, "Energy is not enough");
    Tap("PlayButton");
    RunSeconds(0.5);
    EXPECT_EQ(SceneName(), "HomeScene");
    EXPECT_EQ(AlertText(), "TIPS / Energy is not enough");
}

TEST_F(HomePageTest, SkillLevelUpsAskTheServerAndSaySoOnlyWhenItAgreed) {
    Json player = PlayerRecord(0, 100, 3);
    // Damage is at its highest level, marked by the fee of 0, while rate can still rise for 20.
    player["skill"] = {{"damage", 9}, {"damage_next_fee", 0}, {"rate", 2}, {"rate_next_fee", 20}};
    EnterWith(player);
    Answer("/api/v1/game/damage_levelup", Json::object());
    Answer("/api/v1/game/rate_levelup", Json::object());

    Tap("DamageSkill");
    RunSeconds(0.5);
    EXPECT_EQ(RequestCount("/api/v1/game/damage_levelup"), 0) << "the damage skill is at its highest level";
    EXPECT_EQ(TopAlert(), nullptr);

    Tap("RateSkill");
    RunSeconds(0.5);
    EXPECT_EQ(RequestCount("/api/v1/game/rate_levelup"), 1);
    EXPECT_EQ(AlertText(), "TIPS / Level up success");
    // One load on entering and one after the level-up.
    EXPECT_EQ(RequestCount("/api/v1/game/player_info"), 2) << "the rate level-up refreshes the player";
    TapAlert("ConfirmButton");

    Refuse("/api/v1/game/rate_levelup", 1005, "Diamonds are not enough");
    Tap("RateSkill");
    RunSeconds(0.5);
    EXPECT_EQ(AlertText(), "TIPS / Diamonds are not enough");
    // Unchanged at 2: a refused level-up does not reload the record.
    EXPECT_EQ(RequestCount("/api/v1/game/player_info"), 2);
}

// Each tap would post a call of its own, which the server charges: energy for a second game that
// never runs, diamonds for a level nobody asked for.
TEST_F(HomePageTest, ADoubleTapStartsOneGameAndLevelsUpOnce) {
    EnterWith(PlayerRecord(0, 100, 3));
    Answer("/api/v1/game/damage_levelup", Json::object());
    Answer("/api/v1/game/rate_levelup", Json::object());
    // No frame runs between these three taps, so the first request is still on its way at the
    // others. The wait covers both skills, which is why the rate tap is dropped too.
    Tap("DamageSkill");
    Tap("DamageSkill");
    Tap("RateSkill");
    RunSeconds(0.5);
    EXPECT_EQ(RequestCount("/api/v1/game/damage_levelup"), 1);
    EXPECT_EQ(RequestCount("/api/v1/game/rate_levelup"), 0) << "taps while a level-up is on its way";
    // If a second success had been queued, it would show once this one is gone.
    TapAlert("ConfirmButton");
    EXPECT_EQ(TopAlert(), nullptr) << "one success to tell";
    Tap("RateSkill");
    RunSeconds(0.5);
    EXPECT_EQ(RequestCount("/api/v1/game/rate_levelup"), 1) << "once answered, a tap levels up again";
    TapAlert("ConfirmButton");

    Answer("/api/v1/game/game_start", {{"log_id", 41}});
    // Both taps fall before the reply, and only the first may reach the server.
    Tap("PlayButton");
    Tap("PlayButton");
    RunSeconds(0.5);
    EXPECT_EQ(RequestCount("/api/v1/game/game_start"), 1);
    EXPECT_EQ(SceneName(), "GameScene");
}

TEST_F(HomePageTest, TheDamageLevelUpShowsItsSuccessOnlyOnceTheNewRecordIsThere) {
    EnterWith(PlayerRecord(0, 100, 3));
    Json levelled = PlayerRecord(0, 90, 3);
    // The new level differs from the old one, so the label at the end tells which record is on the
    // page.
    levelled["skill"]["damage"] = 2;
    // The refresh takes a while to answer; the rate level-up would not wait for it.
    web.Push(EncryptedReply(Json::object()));
    // Replies are used up in the order they were queued. The first answers the level-up, and this
    // one, held back for 2 seconds, answers the reload that follows.
    web.Push(EncryptedReply(levelled), 2);

    Tap("DamageSkill");
    // After 1 second the level-up has been answered but the reload has not, so there must be no
    // success yet. The next wait brings the time to 2.5 seconds, past the delay.
    RunSeconds(1);
    EXPECT_EQ(TopAlert(), nullptr);
    RunSeconds(1.5);
    EXPECT_EQ(AlertText(), "TIPS / Level up success");
    EXPECT_EQ(SkillText("DamageSkill", "SkillValue"), "2");
}

TEST_F(HomePageTest, TheEnergyVideosRewardIsClaimedOnTheMainThreadWithItsImpression) {
    EnterWith(PlayerRecord(0, 0, 0));
    Answer("/api/v1/game/exchange_energy", Json::object());
    videos.SetReady(true);
    Tap("Energy");
    EXPECT_EQ(AlertText(), "TIPS / Watch video to get energy");
    EXPECT_EQ(OneShots("icon"), 1);
    TapAlert("WatchButton");
    // The alert closes as the video starts, so the reward later finds no alert in its way.
    ASSERT_EQ(videos.Shows().size(), 1u);
    EXPECT_EQ(TopAlert(), nullptr);

    // The reward is only handed over here. The claim and its alert appear after RunSeconds gives
    // the main thread its turn.
    RaiseVideoEvent(videos.OnReward, "imp-1");
    EXPECT_EQ(RequestCount("/api/v1/game/exchange_energy"), 0) << "nothing runs on the SDK's thread";
    EXPECT_EQ(TopAlert(), nullptr);
    RunSeconds(0.5);
    // The impression id from the video event is sent on as ad_id, and nothing else is in the body.
    EXPECT_EQ(Sent("/api/v1/game/exchange_energy").dump(), R"({"ad_id":"imp-1"})");
    EXPECT_EQ(RequestCount("/api/v1/game/player_info"), 2);
    EXPECT_EQ(AlertText(), "TIPS / Get energy success");
}

// The energy video from the energy counter, its success confirmed, then Play at once: the game
// starts on the server and on the screen, whatever the reload of the record left.
TEST_F(HomePageTest, PlayRightAfterTheEnergyVideoStartsAGame) {
    EnterWith(PlayerRecord(0, 0, 8));
    Answer("/api/v1/game/exchange_energy", {{"ad_id", "imp-4"}, {"energy", 5}});
    // Replaces the answer used on entering, so the reload after the claim brings 8 + 5 = 13.
    Answer("/api/v1/game/player_info", PlayerRecord(0, 0, 13));
    Answer("/api/v1/game/game_start", {{"log_id", 42}});
    videos.SetReady(true);
    Tap("Energy");
    TapAlert("WatchButton");
    RaiseVideoEvent(videos.OnReward, "imp-4");
    RunSeconds(0.5);
    ASSERT_EQ(AlertText(), "TIPS / Get energy success");
    TapAlert("ConfirmButton");
    // The new record must be on the page before Play is tapped, because the tap is judged by the
    // energy in it.
    EXPECT_EQ(Text("EnergyValue"), "13");

    Tap("PlayButton");
    RunSeconds(0.5);

    // Neither a leftover success alert nor a "not enough energy" alert may stand over the start of
    // the game.
    EXPECT_EQ(TopAlert(), nullptr);
    EXPECT_EQ(RequestCount("/api/v1/game/game_start"), 1);
    EXPECT_EQ(SceneName(), "GameScene");
    EXPECT_EQ(Data::DataManager::Instance().LastGameLogID, 42);
}

TEST_F(HomePageTest, AVideoThatIsNotReadyOrFailsSaysSoAndClaimsNothing) {
    EnterWith(PlayerRecord(0, 0, 0));
    Tap("Energy");
    // The videos are not ready yet, so this tap fails without a video being shown.
    TapAlert("WatchButton");
    RunSeconds(0.1);
    EXPECT_EQ(AlertText(), "TIPS / Play video failed, please try again later");
    TapAlert("ConfirmButton");

    videos.SetReady(true);
    Tap("Energy");
    TapAlert("WatchButton");
    // The second way to fail: the video does start and reports the failure later, from its own
    // thread. Both ways end in the same message, and neither sends a claim.
    RaiseVideoEvent(videos.OnAdVideoFail, "imp-2");
    EXPECT_EQ(TopAlert(), nullptr);
    RunSeconds(0.1);
    EXPECT_EQ(AlertText(), "TIPS / Play video failed, please try again later");
    EXPECT_EQ(RequestCount("/api/v1/game/exchange_energy"), 0);
}

TEST_F(HomePageTest, ARefusedEnergyClaimShowsTheServersMessageAndNoSuccess) {
    EnterWith(PlayerRecord(0, 0, 0));
    Refuse("/api/v1/game/exchange_energy", 1005, "No more energy videos today");
    videos.SetReady(true);
    Tap("Energy");
    TapAlert("WatchButton");
    RaiseVideoEvent(videos.OnReward, "imp-3");
    RunSeconds(0.5);
    EXPECT_EQ(AlertText(), "TIPS / No more energy videos today");
    // Only the load on entering. Without a granted claim there is nothing new to fetch.
    EXPECT_EQ(RequestCount("/api/v1/game/player_info"), 1);
}

TEST_F(HomePageTest, APlayerWaitingForEnergyIsReloadedWhenTheNextPointIsDue) {
    Json player = PlayerRecord(0, 0, 2);
    // The due time is a timestamp, so the page has to turn it into a wait of about 30 seconds.
    player["asset"]["energy_next_at"] = Utils::Utils::GetTimestamp() + 30;
    EnterWith(player);
    EXPECT_EQ(RequestCount("/api/v1/game/player_info"), 1);

    Json full = PlayerRecord(0, 0, 3);
    // The next record's due time has already passed. If that started another wait, the page would
    // reload at once, receive the same record and go round without end.
    full["asset"]["energy_next_at"] = Utils::Utils::GetTimestamp() - 5;
    Answer("/api/v1/game/player_info", full);
    // Just short of the due time, so a reload that came too early would be caught here.
    RunSeconds(28);
    EXPECT_EQ(RequestCount("/api/v1/game/player_info"), 1);
    RunSeconds(2);
    EXPECT_EQ(RequestCount("/api/v1/game/player_info"), 2);
    EXPECT_EQ(Text("EnergyValue"), "3");
    // Two more minutes, long enough to show that no further reload was planned.
    RunSeconds(120);
    EXPECT_EQ(RequestCount("/api/v1/game/player_info"), 2) << "a due time in the past asks for no reload";
}

TEST_F(HomePageTest, RefreshesWhileWaitingForEnergyKeepOneReloadAtTheNextPoint) {
    Json player = PlayerRecord(0, 0, 2);
    player["asset"]["energy_next_at"] = Utils::Utils::GetTimestamp() + 30;
    EnterWith(player);
    // Each of these reloads delivers a record with the same due time, so each one is a chance to
    // plan another wait. With the load on entering they make 6 requests.
    for (int refresh = 0; refresh < 5; ++refresh) {
        auto reload = Data::HttpApi::PlayerInfo(nullptr);
        Await(reload);
    }
    const int refreshed = RequestCount("/api/v1/game/player_info");
    ASSERT_EQ(refreshed, 6);

    RunSeconds(31);
    // The total goes from 6 to 7. A separate wait for each record would have fired six times and
    // given 12.
    EXPECT_EQ(RequestCount("/api/v1/game/player_info"), refreshed + 1) << "one reload, not one per refresh";
}

TEST_F(HomePageTest, AVersionUnderReviewHidesTheTokenFeaturesAndMakesTheCoinCounterInert) {
    // The stored value is a comma-separated list, and the running version stands second in it, so
    // a comparison with the whole string would miss it. It is stored before the page starts.
    Utils::UtilsPlayerPrefs::SetString("ios_review_ver", "0.9.0," + settings.GetString("version"));
    EnterWith(PlayerRecord(0, 0, 3));
    for (const char* name : {"InviteButton", "MiningButton", "LuckBoxButton"}) {
        EXPECT_FALSE(Shown(*Find(name))) << name;
    }
    EXPECT_TRUE(Shown(*Find("ShopButton")));
    // Cleared so that only lines written by the tap on the coin counter are looked at.
    Engine::Log::ClearHistory();
    Tap("Coin");
    EXPECT_THAT(LogLines(), ::testing::Not(::testing::Contains(HasSubstr("ExchangeScreen"))));
    EXPECT_EQ(OneShots("icon"), 0);
}

// A screen whose view exists (the frame's test view) and whose class is registered.
class ProbeScreen : public ScreenFrame {};

TEST_F(HomePageTest, AScreenNotBuiltYetIsLoggedMissingAndNothingOpens) {
    ExpectMissingScreens();
    EnterWith(PlayerRecord(0, 0, 3));
    // Registered as a class but without a view to load, so it fails at a later step than an
    // unknown name and logs a different reason.
    ScreenCatalog::Register<ProbeScreen>("ViewlessScreen");
    const auto objects = scenes.CurrentScene().ObjectCount();
    EXPECT_FALSE(ScreenCatalog::Open("UnknownScreen"));
    EXPECT_FALSE(ScreenCatalog::Open("ViewlessScreen"));
    EXPECT_TRUE(LogContains("the screen UnknownScreen is missing: no screen of that name is registered"));
    EXPECT_TRUE(LogContains("the screen ViewlessScreen is missing: its view did not load"));
    // The second failure comes after the name was found, so an object created for the screen would
    // show up in this count if it were left behind.
    EXPECT_EQ(scenes.CurrentScene().ObjectCount(), objects);
}

TEST_F(HomePageTest, TheMeButtonOpensTheProfileAfterTheIconSound) {
    EnterWith(PlayerRecord(0, 0, 3));
    // The profile loads the wallet when it opens, so its answer has to be registered before the
    // tap.
    Answer("/api/v1/wallet/token_wallet", {{"token_list", Json::array()}, {"withdraw_times", 0}});
    Tap("MineButton");
    RunSeconds(0.5);
    const auto profile = scenes.CurrentScene().Find("MineScreen");
    ASSERT_TRUE(profile);
    EXPECT_TRUE(profile->GetComponent<MineScreen>());
    EXPECT_EQ(OneShots("icon"), 1);
}

TEST_F(HomePageTest, ARegisteredScreenOpensOverThePageOnAnObjectNamedAfterIt) {
    // The name selects both the class and the view, so the probe is registered under the name of a
    // view that exists.
    ScreenCatalog::Register<ProbeScreen>("HomePage");
    EnterWith(PlayerRecord(0, 0, 3));
    ASSERT_TRUE(ScreenCatalog::Open("HomePage"));
    RunSeconds(0.1);
    const auto screens = scenes.CurrentScene().Find("HomePage");
    ASSERT_TRUE(screens);
    EXPECT_TRUE(screens->GetComponent<ProbeScreen>());
}

TEST_F(HomePageTest, TheTaskButtonOpensTheTasksScreenOverThePage) {
    EnterWith(PlayerRecord(0, 0, 3));
    // The answer is for the screen's own first load; an empty list is enough, as only the opening
    // is checked.
    Answer("/api/v1/mission/achievements", {{"achievements", Json::array()}});
    Tap("TaskButton");
    RunSeconds(0.1);
    const auto screen = scenes.CurrentScene().Find("TaskScreen");
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->GetComponent<TaskScreen>());
    EXPECT_FALSE(LogContains("the screen TaskScreen is missing"));
    EXPECT_EQ(OneShots("icon"), 1);
}

TEST_F(HomePageTest, TheVersionIsCheckedEveryHourAndANewOneIsOffered) {
    EnterWith(PlayerRecord(0, 0, 3));
    Answer("/api/v1/config/check_app_version", VersionReply(true, 2));
    // 3590 seconds stop just short of the hour, and the 10 that follow complete it. The check is
    // therefore not made on entering but first after 3600 seconds.
    LeapSeconds(3590);
    EXPECT_EQ(RequestCount("/api/v1/config/check_app_version"), 0);
    LeapSeconds(10);
    RunSeconds(0.5);
    EXPECT_EQ(RequestCount("/api/v1/config/check_app_version"), 1);
    EXPECT_EQ(AlertText(), "New Version Available / Faster barrels");
    EXPECT_FALSE(Shown(*TopAlert()->Q("CloseButton"))) << "a forced update cannot be closed";
    TapAlert("ConfirmButton");
    EXPECT_THAT(browser.OpenedAddresses(), ElementsAre("https://torvane.test/download"));
    EXPECT_TRUE(TopAlert()) << "the alert stays after UPDATE";
    // The alert is left open on purpose. The next hour's check is still sent, which makes 2
    // requests, but its result must not stack a second alert on the first.
    LeapSeconds(3600);
    RunSeconds(0.5);
    EXPECT_EQ(RequestCount("/api/v1/config/check_app_version"), 2);
    EXPECT_EQ(Root()->Query<CustomControls::Alert>().size(), 1u) << "no second alert over the one still shown";
}

TEST_F(HomePageTest, TheTutorialShowsItsFirstStageOnceThePlayerHasLoadedAndItsTapStartsAGame) {
    // Without stored progress the tutorial begins at stage 1.
    Utils::UtilsPlayerPrefs::DeleteDesKey("tutorial");
    AnswerHomeLoads(PlayerRecord(0, 60, 10));
    Answer("/api/v1/game/game_start", {{"log_id", 5}});
    // Loads the scene directly, so that the test controls the very first moments: nothing is shown
    // at 0.3 seconds, and the overlay is there at 1 second.
    scenes.LoadScene("HomeScene");
    RunSeconds(0.3);
    EXPECT_TRUE(Root()->Query<CustomControls::Tutorial>().empty());
    RunSeconds(0.7);
    ASSERT_EQ(Root()->Query<CustomControls::Tutorial>().size(), 1u);

    // The tap lands on the highlight and not on the button, so the game has to be started by the
    // stage's action.
    Tap("PlayButton");  // the highlight lies over it
    RunSeconds(0.5);
    EXPECT_EQ(Data::DataManager::Instance().GetTutorialDone(), 1);
    EXPECT_EQ(SceneName(), "GameScene");
}

TEST_F(HomePageTest, AFailedLoadKeepsTheTutorialOffItsAlertUntilTheAlertIsClosed) {
    Utils::UtilsPlayerPrefs::DeleteDesKey("tutorial");
    // The answers are registered one by one here, since the player's load has to fail while the
    // account's succeeds.
    Refuse("/api/v1/game/player_info", 1004, "The server failed");
    Answer("/api/v1/user/info", AccountRecord());
    Enter("HomeScene");
    RunSeconds(1);
    EXPECT_EQ(AlertText(), "TIPS / The server failed");
    EXPECT_TRUE(Root()->Query<CustomControls::Tutorial>().empty()) << "no overlay over the alert's OK";
    // Closing the alert is what brings up the waiting stage. It shows at once, without another
    // frame.
    TapAlert("ConfirmButton");
    EXPECT_EQ(Root()->Query<CustomControls::Tutorial>().size(), 1u);
}

TEST_F(HomePageTest, MutingTheSoundSilencesTheMusicAtOnce) {
    // Set before the scene is entered, so the music has to start muted and not fall silent later.
    Data::DataManager::Instance().SetSoundOff(true);
    EnterWith(PlayerRecord(0, 0, 3));
    const auto source = scenes.CurrentScene().Find("Main Camera")->GetComponent<Engine::AudioSource>();
    // The two expected voices differ only in the last flag: muting leaves the track and its volume
    // of 0.3 alone, so the music can be heard again as soon as the setting changes.
    EXPECT_EQ(sounds->VoiceOf(source->VoiceId()), (Engine::NullAudioBackend::Voice{"home-bg", true, 0.3f, true}));
    Data::DataManager::Instance().SetSoundOff(false);
    EXPECT_EQ(sounds->VoiceOf(source->VoiceId()), (Engine::NullAudioBackend::Voice{"home-bg", true, 0.3f, false}));
}

}  // namespace
}  // namespace Torvane::UI
