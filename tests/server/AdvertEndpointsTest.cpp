#include "server/adverts/AdNetwork.h"
#include "server/http/EndpointError.h"
#include "server/store/Database.h"
#include "tests/server/BackendTest.h"

namespace Torvane::DevServer {
namespace {

class AdvertEndpointsTest : public BackendTest {
protected:
    AdvertEndpointsTest() {
        _settings["economy"]["adverts"]["reports_kept"] = 3;
        Restart();
        _token = GuestToken();
        _userId = UserIdOf(_token);
    }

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
    ASSERT_EQ(ConfirmImpression(_userId, "imp-1"), 200);

    const Reply granted = Energy("imp-1");

    ASSERT_EQ(granted.error, 0) << granted.message;
    EXPECT_EQ(granted.data, Json({{"ad_id", "imp-1"}, {"energy", 5}}));
    EXPECT_EQ(Asset()["energy"], 15) << "above the maximum, which does not refill";
    EXPECT_EQ(Asset()["energy_next_at"], 0);
    EXPECT_EQ(Energy("imp-1").data, granted.data) << "a repeat gets the same reply";
    EXPECT_EQ(Asset()["energy"], 15) << "and nothing more";
    const Reply elsewhere = Diamond("imp-1", SettledGame(10));
    EXPECT_EQ(elsewhere.error, static_cast<int>(ErrorCode::Conflict));
    EXPECT_EQ(elsewhere.message, "This video's reward was claimed already");
}

TEST_F(AdvertEndpointsTest, OnlyTheAdNetworkConfirmsAnImpressionAndOnlyForItsPlayer) {
    const std::string other = GuestToken("other-device");
    ASSERT_EQ(ConfirmImpression(UserIdOf(other), "imp-other"), 200);

    for (const std::string adId : {"imp-invented", "imp-other"}) {
        const Reply refused = Energy(adId);
        EXPECT_EQ(refused.error, static_cast<int>(ErrorCode::Refused)) << adId;
        EXPECT_EQ(refused.message, "This video's reward is not confirmed, please try again later");
    }
    EXPECT_EQ(Asset()["energy"], 10);
    EXPECT_EQ(Energy("imp-other", other).error, 0) << "its own player can claim it";
    for (const Json& adId : {Json(""), Json(5), Json(std::string(65, 'a'))}) {
        EXPECT_EQ(CallAs(_token, "/api/v1/game/exchange_energy", {{"ad_id", adId}}).error,
                  static_cast<int>(ErrorCode::InvalidParameter));
    }
}

TEST_F(AdvertEndpointsTest, TheAdNetworkEndpointChecksEveryConfirmation) {
    const auto post = [&](const Json& body) {
        return _backend->Handle({"POST", "/adnetwork/rewards", body.dump()}).status;
    };
    // The confirmation of `reward`, signed with `secret`.
    const auto signed_ = [](const AdNetwork::Reward& reward, const std::string& secret = kAdSecret) {
        return Json{{"impression_id", reward.impressionId},
                    {"placement_id", reward.placementId},
                    {"user_id", reward.userId},
                    {"rewarded_at", reward.rewardedAt},
                    {"signature", AdNetwork::Signature(secret, reward)}};
    };
    const AdNetwork::Reward reward{"imp-2", "rewarded-main", _userId, Now()};
    const auto changed = [&](auto change) {
        AdNetwork::Reward other = reward;
        change(other);
        return other;
    };
    Json tampered = signed_(reward);
    tampered["user_id"] = _userId + 1;
    Json malformed = signed_(reward);
    malformed["user_id"] = "1";

    EXPECT_EQ(post(signed_(reward, "a-forged-secret-of-the-client")), 401);
    EXPECT_EQ(post(tampered), 401) << "the signature covers the player";
    EXPECT_EQ(post(signed_(changed([](auto& r) { r.rewardedAt -= 601; }))), 400) << "too old";
    EXPECT_EQ(post(signed_(changed([](auto& r) { r.userId = 999; }))), 404);
    EXPECT_EQ(post(signed_(changed([](auto& r) { r.impressionId = "bad id"; }))), 400);
    EXPECT_EQ(post(malformed), 400);
    EXPECT_EQ(_backend->Handle({"GET", "/adnetwork/rewards", ""}).status, 405);
    EXPECT_EQ(post(signed_(reward)), 200);
    EXPECT_EQ(post(signed_(reward)), 200) << "the same confirmation again";
    EXPECT_EQ(post(signed_(changed([](auto& r) { r.rewardedAt += 1; }))), 409) << "the impression confirmed otherwise";

    _adSecret.clear();
    Restart();
    EXPECT_EQ(post(signed_(changed([](auto& r) { r.impressionId = "imp-3"; }))), 503)
        << "without a secret nothing is confirmed";
}

TEST_F(AdvertEndpointsTest, DiamondsComeOncePerSettledGame) {
    const std::int64_t open = CallAs(_token, "/api/v1/game/game_start").data["log_id"];
    ASSERT_EQ(ConfirmImpression(_userId, "imp-a"), 200);
    EXPECT_EQ(Diamond("imp-a", open).message, "This game is not settled yet");
    const std::int64_t logId = SettledGame(250);
    ASSERT_EQ(ConfirmImpression(_userId, "imp-b"), 200);

    const Reply granted = Diamond("imp-a", logId);

    ASSERT_EQ(granted.error, 0) << granted.message;
    EXPECT_EQ(granted.data, Json({{"ad_id", "imp-a"}, {"game_log_id", logId}, {"diamonds", 5 + 2}}));
    EXPECT_EQ(Asset()["diamonds"], 60 + 7);
    EXPECT_EQ(Diamond("imp-a", logId).data, granted.data);
    EXPECT_EQ(Diamond("imp-b", logId).message, "The diamonds of this game were claimed already");
    EXPECT_EQ(Diamond("imp-a", open).message, "This video's reward was claimed already");
    EXPECT_EQ(Diamond("imp-b", logId + 100).message, "There is no such game");
    EXPECT_EQ(Asset()["diamonds"], 67);
}

TEST_F(AdvertEndpointsTest, VideoRewardsStopAtTheDailyCapUntilTheNextDay) {
    Advance(86400 - Now() % 86400);  // midnight UTC
    for (int video = 0; video < 10; ++video) {
        const std::string adId = "imp-" + std::to_string(video);
        ASSERT_EQ(ConfirmImpression(_userId, adId), 200);
        ASSERT_EQ(Energy(adId).error, 0) << video;
    }
    Advance(86399);
    ASSERT_EQ(ConfirmImpression(_userId, "imp-late"), 200);

    const Reply capped = Energy("imp-late");

    EXPECT_EQ(capped.error, static_cast<int>(ErrorCode::Refused));
    EXPECT_EQ(capped.message, "No more video rewards today, come back tomorrow");
    Advance(1);
    EXPECT_EQ(Energy("imp-late").error, 0) << "a new day; the impression is still good";
}

TEST_F(AdvertEndpointsTest, ReportsOfTheSdkAreKeptBoundedInSizeAndNumber) {
    for (int play = 0; play < 5; ++play) {
        const Reply reply =
            CallAs(_token, "/api/v1/adback/reward_play", {{"extra", "{\"id\": " + std::to_string(play) + "}"}});
        ASSERT_EQ(reply.error, 0) << reply.message;
    }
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
    EXPECT_EQ(kept, (std::vector<std::string>{"reward_play {\"id\": 2}", "reward_play {\"id\": 3}",
                                              "reward_play {\"id\": 4}", "ad_click "}));
}

}  // namespace
}  // namespace Torvane::DevServer
