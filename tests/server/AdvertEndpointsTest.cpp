/*
 * Tests rewarded videos from the ad network's side and from the game server's side. A video is
 * filled, started and completed at the network, which confirms the impression, and the player then
 * exchanges it for energy or for a settled game's diamonds. An impression pays once, and a
 * repeated claim gets the first reply again. Tests that need other limits change `_settings` and
 * restart the backend before they go on.
 */
#include "server/adverts/AdNetworkKey.h"
#include "server/adverts/RewardConfirmations.h"
#include "server/http/EndpointError.h"
#include "server/store/Database.h"
#include "tests/server/BackendTest.h"

namespace Torvane::DevServer {
namespace {

class AdvertEndpointsTest : public BackendTest {
protected:
    // The limit on kept reports has to be set before the restart for the backend to pick it up.
    // The guest logs in afterwards, so its token belongs to the restarted backend.
    AdvertEndpointsTest() {
        _settings["economy"]["adverts"]["reports_kept"] = 3;
        Restart();
        _token = GuestToken();
        _userId = UserIdOf(_token);
    }

    // An empty token stands for the fixture's own player, so a call without a login has to go
    // through CallAs directly.
    Reply Energy(const std::string& adId, const std::string& token = {}) {
        return CallAs(token.empty() ? _token : token, "/api/v1/game/exchange_energy", {{"ad_id", adId}});
    }
    Reply Diamond(const std::string& adId, std::int64_t logId) {
        return CallAs(_token, "/api/v1/game/exchange_diamond", {{"ad_id", adId}, {"game_log_id", logId}});
    }
    Json Asset() { return CallAs(_token, "/api/v1/game/player_info").data["asset"]; }
    // A game of a minute that settled `coin`.
    std::int64_t SettledGame(int coin) {
        const std::int64_t logId = CallAs(_token, "/api/v1/game/game_start").data["log_id"];
        // The clock moves a minute between start and settlement, so the game has a believable
        // length for its coins.
        Advance(60);
        const Reply settled = CallAs(_token, "/api/v1/game/game_settle",
                                     {{"coin", coin}, {"game_log_id", logId}, {"tokens", Json::array()}});
        EXPECT_EQ(settled.error, 0) << settled.message;
        return logId;
    }

    std::string _token;
    std::int64_t _userId = 0;
};

TEST_F(AdvertEndpointsTest, AConfirmedImpressionGrantsEnergyOnce) {
    const std::string video = WatchVideo(_userId);

    const Reply granted = Energy(video);

    ASSERT_EQ(granted.error, 0) << granted.message;
    EXPECT_EQ(granted.data, Json({{"ad_id", video}, {"energy", 5}}));
    // The player starts with 10 energy and the video adds 5, so the reward may exceed the maximum.
    // With nothing to refill, the next refill time is 0.
    EXPECT_EQ(Asset()["energy"], 15) << "above the maximum, which does not refill";
    EXPECT_EQ(Asset()["energy_next_at"], 0);
    EXPECT_EQ(Energy(video).data, granted.data) << "a repeat gets the same reply";
    EXPECT_EQ(Asset()["energy"], 15) << "and nothing more";
    // The same video is tried on the other exchange. An impression is used up across both, so this
    // is a conflict and not a repeat.
    const Reply elsewhere = Diamond(video, SettledGame(10));
    EXPECT_EQ(elsewhere.error, static_cast<int>(ErrorCode::Conflict));
    EXPECT_EQ(elsewhere.message, "This video's reward was claimed already");
}

TEST_F(AdvertEndpointsTest, OnlyTheAdNetworkConfirmsAnImpressionAndOnlyForItsPlayer) {
    const std::string other = GuestToken("other-device");
    const std::string othersVideo = WatchVideo(UserIdOf(other));

    // An invented impression and another player's confirmed one get the same answer, so the reply
    // does not reveal that the second exists.
    for (const std::string& adId : {std::string("imp-invented"), othersVideo}) {
        const Reply refused = Energy(adId);
        EXPECT_EQ(refused.error, static_cast<int>(ErrorCode::Refused)) << adId;
        EXPECT_EQ(refused.message, "This video's reward is not confirmed, please try again later");
    }
    EXPECT_EQ(Asset()["energy"], 10);
    EXPECT_EQ(Energy(othersVideo, other).error, 0) << "its own player can claim it";
    // An id has to be a text that is neither empty nor too long, and 65 characters are too many.
    for (const Json& adId : {Json(""), Json(5), Json(std::string(65, 'a'))}) {
        EXPECT_EQ(CallAs(_token, "/api/v1/game/exchange_energy", {{"ad_id", adId}}).error,
                  static_cast<int>(ErrorCode::InvalidParameter));
    }
}

TEST_F(AdvertEndpointsTest, TheAdNetworkRewardsOnlyAVideoWatchedToItsEndOnItsOwnClock) {
    const auto status = [&](const std::string& step, const Json& body) { return AdNetworkStep(step, body).first; };
    // The network offers a video of 15 seconds. The steps below run out of order first, then in
    // order, all on this one impression.
    const auto [filled, video] = AdNetworkStep("fill", {{"placement_id", "rewarded-main"}});
    ASSERT_EQ(filled, 200);
    EXPECT_EQ(video["video_seconds"], 15.0);
    const Json id = {{"impression_id", video["impression_id"]}};
    Json start = id;
    start["user_id"] = _userId;

    EXPECT_EQ(status("complete", id), 409) << "not started";
    EXPECT_EQ(status("start", {{"impression_id", "imp-invented"}, {"user_id", _userId}}), 404);
    // The user id has to be a number, so the text "1" is malformed. The failed attempts here must
    // leave the impression ready for the proper start below.
    EXPECT_EQ(status("start", {{"impression_id", video["impression_id"]}, {"user_id", "1"}}), 400);
    EXPECT_EQ(status("fill", {{"placement_id", "bad id"}}), 400);
    EXPECT_EQ(status("refund", id), 404);
    EXPECT_EQ(_backend->Handle({"GET", "/adnetwork/fill", ""}).status, 405);
    EXPECT_EQ(_backend->Handle({"POST", "/adnetwork/fill", "[]"}).status, 400);
    ASSERT_EQ(status("start", start), 200);
    EXPECT_EQ(status("start", start), 409) << "a video starts once";
    // After 14.9 of 15 seconds, completion is refused with 0.1 seconds left. The remaining 0.1 is
    // added further down, and the same request then succeeds.
    Advance(14.9);
    const auto [early, playing] = AdNetworkStep("complete", id);
    EXPECT_EQ(early, 425);
    EXPECT_NEAR(playing["seconds_left"].get<double>(), 0.1, 1e-6);
    // The early completion confirmed nothing, so the game server still refuses the reward.
    EXPECT_EQ(Energy(video["impression_id"]).message, "This video's reward is not confirmed, please try again later");

    Advance(0.1);
    EXPECT_EQ(status("complete", id), 200);
    EXPECT_EQ(status("complete", id), 200) << "the same reward again is harmless";
    EXPECT_EQ(Energy(video["impression_id"]).error, 0);
}

TEST_F(AdvertEndpointsTest, TheGameServerTakesOnlyRewardsTheNetworksKeySigned) {
    _backend.reset();  // the key file is the network's; the test reads it as the network would
    const auto keyFile = _directory / "data" / "ad-network-key.pem";
    // The private key file may be read and written by its owner and by nobody else.
    EXPECT_EQ(std::filesystem::status(keyFile).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const AdNetworkKey network = AdNetworkKey::LoadOrCreate(keyFile);
    // A path without a key file gets a new key, so this signer differs from the network's.
    const AdNetworkKey forger = AdNetworkKey::LoadOrCreate(_directory / "forger.pem");
    Database database(_directory / "data" / "devserver.db");
    RewardConfirmations confirmations(database, network.PublicKey(), 600);
    // The reward is taken by value, so signing leaves the caller's unsigned one as it was.
    const auto signedBy = [](const AdNetworkKey& key, AdReward reward) {
        reward.signature = key.Sign(reward.SignedText());
        return reward;
    };
    const AdReward reward{"imp-2", "rewarded-main", _userId, Now(), {}};
    AdReward tampered = signedBy(network, reward);
    // The user is changed after signing, so the signature no longer covers the content.
    tampered.userId = _userId + 1;
    // Here the change comes before signing. The signature is therefore good, and the refusal has
    // to come from the check that the change is aimed at.
    const auto changed = [&](auto change) {
        AdReward other = reward;
        change(other);
        return signedBy(network, other);
    };

    EXPECT_EQ(confirmations.Receive(signedBy(forger, reward), Now()), "the signature is not the ad network's");
    EXPECT_EQ(confirmations.Receive(tampered, Now()), "the signature is not the ad network's");
    // The window is 600 seconds, so a reward 601 seconds old is just outside it.
    EXPECT_EQ(confirmations.Receive(changed([](auto& r) { r.rewardedAt -= 601; }), Now()),
              "the reward was not earned within 600 s of now");
    EXPECT_EQ(confirmations.Receive(changed([](auto& r) { r.userId = 999; }), Now()), "there is no user 999");
    // No value means the reward was accepted; a refusal returns its reason as text.
    EXPECT_EQ(confirmations.Receive(signedBy(network, reward), Now()), std::nullopt);
    EXPECT_EQ(confirmations.Receive(signedBy(network, reward), Now()), std::nullopt) << "the same again";
    // One second's difference makes this another reward under a confirmed impression, so it is
    // refused although its signature is good. An identical reward is accepted again.
    EXPECT_EQ(confirmations.Receive(changed([](auto& r) { r.rewardedAt += 1; }), Now()),
              "the impression imp-2 was confirmed otherwise before");
    EXPECT_EQ(AdNetworkKey::LoadOrCreate(keyFile).PublicKey(), network.PublicKey()) << "kept across starts";
}

TEST_F(AdvertEndpointsTest, DiamondsComeOncePerSettledGame) {
    const std::int64_t open = CallAs(_token, "/api/v1/game/game_start").data["log_id"];
    const std::string first = WatchVideo(_userId);
    // This refusal does not use up the video, which is claimed for the settled game below.
    EXPECT_EQ(Diamond(first, open).message, "This game is not settled yet");
    const std::int64_t logId = SettledGame(250);
    const std::string second = WatchVideo(_userId);

    const Reply granted = Diamond(first, logId);

    ASSERT_EQ(granted.error, 0) << granted.message;
    // A game of 250 coins brings 5 + 2 = 7 diamonds, which take the starting 60 to 67.
    EXPECT_EQ(granted.data, Json({{"ad_id", first}, {"game_log_id", logId}, {"diamonds", 5 + 2}}));
    EXPECT_EQ(Asset()["diamonds"], 60 + 7);
    EXPECT_EQ(Diamond(first, logId).data, granted.data);
    // The limit holds per game as well as per video: a fresh video cannot pay for the same game
    // twice.
    EXPECT_EQ(Diamond(second, logId).message, "The diamonds of this game were claimed already");
    // The game is still unsettled, yet the answer is about the video, so the used impression is
    // what decides here.
    EXPECT_EQ(Diamond(first, open).message, "This video's reward was claimed already");
    EXPECT_EQ(Diamond(second, logId + 100).message, "There is no such game");
    EXPECT_EQ(Asset()["diamonds"], 67);
}

TEST_F(AdvertEndpointsTest, ARewardABalanceCannotTakeIsRefusedAndChangesNothing) {
    constexpr std::int64_t kMaxBalance = 2'147'483'647;
    // The starting balances leave room for 6 diamonds and 300 coins below the largest signed
    // 32-bit value. A new device is needed, as the fixture's guest already has its balances.
    _settings["economy"]["start"]["diamonds"] = kMaxBalance - 6;
    _settings["economy"]["start"]["ticket"] = kMaxBalance - 300;
    Restart();
    _token = GuestToken("rich-device");
    _userId = UserIdOf(_token);
    // Settling 250 coins fits and leaves room for 50, so the 51 coins of the second game are one
    // too many.
    const std::int64_t logId = SettledGame(250);
    const std::int64_t open = CallAs(_token, "/api/v1/game/game_start").data["log_id"];
    Advance(60);
    const std::string video = WatchVideo(_userId);

    const Reply diamonds = Diamond(video, logId);
    const Reply coins =
        CallAs(_token, "/api/v1/game/game_settle", {{"coin", 51}, {"game_log_id", open}, {"tokens", Json::array()}});

    EXPECT_EQ(diamonds.error, static_cast<int>(ErrorCode::Refused)) << "7 diamonds over a room of 6";
    EXPECT_EQ(diamonds.message, "The diamond balance is full");
    EXPECT_EQ(coins.error, static_cast<int>(ErrorCode::Refused)) << "51 coins over a room of 50";
    EXPECT_EQ(coins.message, "The coin balance is full");
    EXPECT_EQ(Asset()["diamonds"], kMaxBalance - 6);
    EXPECT_EQ(Asset()["ticket"], kMaxBalance - 50);
    // The claim that failed over the diamonds must be undone as a whole, or the video could not be
    // spent on energy now.
    EXPECT_EQ(Energy(video).error, 0) << "the refused claim left the impression unclaimed";
    EXPECT_EQ(UnbalancedBooks(), std::vector<std::string>());
}

TEST_F(AdvertEndpointsTest, VideoRewardsStopAtTheDailyCapUntilTheNextDay) {
    // Starts the count on a fresh day. At 10:00, for example, 36,000 seconds have passed and the
    // clock moves on by 50,400.
    Advance(86400 - Now() % 86400);  // midnight UTC
    for (int video = 0; video < 10; ++video) {
        ASSERT_EQ(Energy(WatchVideo(_userId)).error, 0) << video;
    }
    // This eleventh video is watched before the day ends but claimed over the cap of ten.
    const std::string late = WatchVideo(_userId);
    // Stops one second before midnight: 600 seconds into the day, the step would be 86,400 - 600 -
    // 1 = 85,799.
    Advance(86400 - Now() % 86400 - 1);

    const Reply capped = Energy(late);

    EXPECT_EQ(capped.error, static_cast<int>(ErrorCode::Refused));
    EXPECT_EQ(capped.message, "No more video rewards today, come back tomorrow");
    Advance(1);
    EXPECT_EQ(Energy(late).error, 0) << "a new day; the impression is still good";
}

TEST_F(AdvertEndpointsTest, ASettlementSaysHowManyDiamondVideosAreLeftToday) {
    _settings["economy"]["adverts"]["daily_cap"] = 2;
    Restart();
    const auto settle = [&] {
        const std::int64_t logId = CallAs(_token, "/api/v1/game/game_start").data["log_id"];
        Advance(60);
        const Reply settled = CallAs(_token, "/api/v1/game/game_settle",
                                     {{"coin", 10}, {"game_log_id", logId}, {"tokens", Json::array()}});
        // The number left is reported with the settlement, before a video is claimed for that
        // game.
        return std::pair(logId, settled.data["diamond_videos_left"]);
    };
    std::vector<Json> left;
    for (int game = 0; game < 3; ++game) {
        const auto [logId, videosLeft] = settle();
        left.push_back(videosLeft);
        // The first two games each claim a video, taking the number left from 2 to 1 and then to
        // 0. The third game has none left and claims nothing.
        if (videosLeft > 0) {
            ASSERT_EQ(Diamond(WatchVideo(_userId), logId).error, 0);
        }
    }
    EXPECT_EQ(left, (std::vector<Json>{2, 1, 0}));
    // Two diamond videos have reached the cap of 2, so a shared count would refuse this one.
    ASSERT_EQ(Energy(WatchVideo(_userId)).error, 0) << "the energy videos have a cap of their own";
}

TEST_F(AdvertEndpointsTest, ReportsOfTheSdkAreKeptBoundedInSizeAndNumber) {
    // Five reports are sent although the fixture keeps three, so the two oldest have to go.
    for (int play = 0; play < 5; ++play) {
        const Reply reply =
            CallAs(_token, "/api/v1/adback/reward_play", {{"extra", "{\"id\": " + std::to_string(play) + "}"}});
        ASSERT_EQ(reply.error, 0) << reply.message;
    }
    // An empty report is accepted and stored, while 4,097 characters are too many. The two refused
    // calls leave no row behind.
    EXPECT_EQ(CallAs(_token, "/api/v1/adback/ad_click", {{"extra", ""}}).error, 0);
    EXPECT_EQ(CallAs(_token, "/api/v1/adback/ad_click", {{"extra", std::string(4097, 'x')}}).error,
              static_cast<int>(ErrorCode::InvalidParameter));
    EXPECT_EQ(CallAs("", "/api/v1/adback/ad_click", {{"extra", "{}"}}).error,
              static_cast<int>(ErrorCode::LoginExpired));

    Database store(_directory / "data" / "devserver.db");
    auto rows = store.Select("SELECT kind, extra FROM ad_reports ORDER BY id");
    std::vector<std::string> kept;
    while (rows.Next()) {
        kept.push_back(rows.Text(0) + " " + rows.Text(1));
    }
    // The limit applies to each kind separately: plays 2 to 4 remain, and the click is kept beside
    // them as a fourth row.
    EXPECT_EQ(kept, (std::vector<std::string>{"reward_play {\"id\": 2}", "reward_play {\"id\": 3}",
                                              "reward_play {\"id\": 4}", "ad_click "}));
}

}  // namespace
}  // namespace Torvane::DevServer
