/*
 * Tests that a change is made once even when its reply is lost on the way and the client's
 * transport repeats the call. Requests travel over HTTPS to Answer, which lets the backend do its
 * work first and then, if loseNextReply is set, hangs up instead of replying. Each test compares
 * three things: the client got a reply in the end, the path was reached twice, and the store
 * changed once. The store is read through a second connection to the database file, past the
 * server.
 */
#include "platform/AdNetworkClient.h"
#include "server/CertificateAuthority.h"
#include "server/GameBackend.h"
#include "server/http/HttpsServer.h"
#include "server/store/Database.h"
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "tests/server/TlsClientTest.h"
#include "tools/month/BooksAudit.h"

#include <gmock/gmock.h>

#include <atomic>
#include <map>
#include <mutex>

namespace Torvane::Testing {
namespace {

using Data::DataManager;
using Data::HttpApi;
using DevServer::HttpReply;
using DevServer::HttpRequest;

// The client's own operations against the dev server's backend behind a listener that, on cue,
// hangs up after the backend has answered: the change is made, its reply never arrives, and the
// client's transport sends the call again.
class LostReplyTest : public TlsClientTest {
protected:
    LostReplyTest()
        : authority(directory / "server"),
          backend({.dataDirectory = directory / "server",
                   .requestKey = settings.GetString("request_key"),
                   .clock = [this] { return loop().GetClock().UnixMicros(); }},
                  DevServer::ServerSettings::Load(std::filesystem::path(TORVANE_ASSETS_DIR) / "devserver" /
                                                  "settings.json")),
          https({.certificateFile = authority.CertificateFile(), .privateKeyFile = authority.PrivateKeyFile()},
                [this](const HttpRequest& request) { return Answer(request); }) {
        // The origin can be formed only now, since the port comes from the listener.
        const std::string origin = "https://127.0.0.1:" + std::to_string(https.Port());
        backend.SetOrigin(origin);
        UseServer(origin, authority.CaFile());
    }
    // Stopping comes first because `mutex` and `arrivals` are declared after `https` and so are
    // destroyed before it; a request still in Answer would use them after their end.
    ~LostReplyTest() override { https.Stop(); }

    HttpReply Answer(const HttpRequest& request) {
        // The backend runs before the reply is dropped; dropping the request itself would leave
        // nothing for the repeat to collide with.
        HttpReply reply = backend.Handle(request);
        std::lock_guard lock(mutex);
        ++arrivals[request.target];
        // The exchange clears the cue as it reads it, so one reply is lost and the repeat gets
        // through.
        return loseNextReply.exchange(false) ? HttpReply::Withheld(HttpReply::Delivery::HangUp) : reply;
    }

    int Arrivals(const std::string& path) {
        std::lock_guard lock(mutex);
        return arrivals[path];
    }

    // What the store holds of the one player, read beside the server (the write-ahead log lets it).
    Json Held() {
        DevServer::Database store(directory / "server" / "devserver.db");
        // The subqueries count whole tables, not one player's rows, which is right only while the
        // store holds a single player.
        auto rows = store.Select(
            "SELECT ticket, diamonds, energy, damage_level, rate_level, equip_id, "
            "(SELECT COUNT(*) FROM login_tokens), (SELECT COUNT(*) FROM game_logs), "
            "(SELECT COUNT(*) FROM game_logs WHERE settled_at IS NOT NULL) "
            "FROM players");
        if (!rows.Next()) {
            // Before the first login there is no row, so the login case has to list all nine
            // members as its change.
            return Json::object();
        }
        Json held = Json::object();
        // In the order of the selected columns; the loop pairs them by index.
        const char* names[] = {"ticket", "diamonds", "energy", "damage", "rate", "equip", "logins", "games", "settled"};
        for (int column = 0; column < 9; ++column) {
            held[names[column]] = rows.Int(column);
        }
        return held;
    }

    // The ledger's advert rows of `asset`.
    std::int64_t AdvertCredits(const std::string& asset) {
        DevServer::Database store(directory / "server" / "devserver.db");
        return store.SelectInt("SELECT COUNT(*) FROM movements WHERE reason = 'advert' AND asset = ?1", asset)
            .value_or(0);
    }

    // The local SDK's exchanges with the ad network for one video, the reply of its completion
    // lost: asked again by the transport, the network confirms the same reward. The impression's id.
    std::string WatchVideoLosingItsConfirmation() {
        DevServer::Database store(directory / "server" / "devserver.db");
        // The advert start needs the player's id, and this store has one player, so no filter is
        // needed.
        const auto userId = store.SelectInt("SELECT user_id FROM players");
        auto fill = Platform::AdNetworkClient::Fill("rewarded-main");
        const auto video = Await(fill);
        if (!video || !userId) {
            ADD_FAILURE() << "no video, or no player to watch it";
            return "";
        }
        auto start = Platform::AdNetworkClient::Start(video->impressionId, *userId);
        EXPECT_TRUE(Await(start));
        // Lets the video's full length pass between its start and its completion.
        RunSeconds(video->seconds);
        // Set only now, so that the completion loses its reply and not the fill or the start.
        loseNextReply = true;
        auto completed = Platform::AdNetworkClient::Complete(video->impressionId);
        EXPECT_TRUE(Await(completed).rewarded) << "after the transport asked again";
        return video->impressionId;
    }

    void GiveDiamonds(int diamonds) {
        DevServer::Database store(directory / "server" / "devserver.db");
        // Sets the balance rather than adding to it, and does so behind the server's back, without
        // a movement in the ledger.
        store.Execute("UPDATE players SET diamonds = ?1", diamonds);
    }

    // The order of these members matters: the backend is built before the listener that calls it.
    DevServer::CertificateAuthority authority;
    DevServer::GameBackend backend;
    DevServer::HttpsServer https;
    std::mutex mutex;
    std::map<std::string, int> arrivals;
    // Atomic because the tests set it without taking `mutex`.
    std::atomic<bool> loseNextReply{false};
};

TEST_F(LostReplyTest, EveryKindOfChangingCallWhoseReplyIsLostChangesTheStoreOnce) {
    struct Case {
        const char* path;
        std::function<Engine::Task<HttpApi::Reply>()> call;
        Json change;  // the members of Held that one call changes, with their new values, in Held's order
    };
    // The cases build on one another, so their order is fixed. Diamonds go from 60 at login to 100
    // by GiveDiamonds, then 90 and 80 after two upgrades of 10 each, and 20 after gun 3 for 60.
    // Energy drops from 10 to 9 with the game, its settlement turns 40 coins into 40 tickets, and
    // gun 3 can be equipped because it was just bought.
    const std::vector<Case> cases = {
        {"/api/v1/login/anonymous",
         [] { return HttpApi::GuestLogin(nullptr); },
         {{"ticket", 0},
          {"diamonds", 60},
          {"energy", 10},
          {"damage", 1},
          {"rate", 1},
          {"equip", 1},
          {"logins", 1},
          {"games", 0},
          {"settled", 0}}},
        {"/api/v1/game/game_start", [] { return HttpApi::StartGame(nullptr); }, {{"energy", 9}, {"games", 1}}},
        {"/api/v1/game/game_settle",
         [this] {
             // Lets two minutes of play pass before the game is settled.
             RunSeconds(120);
             return HttpApi::GameSettle({.GameLogID = DataManager::Instance().LastGameLogID, .Coin = 40, .Tokens = {}},
                                        nullptr);
         },
         {{"ticket", 40}, {"settled", 1}}},
        {"/api/v1/game/damage_levelup",
         [this] {
             // Runs inside the call, after `expected` was read; the case names the new balance
             // itself, so the older value is overwritten.
             GiveDiamonds(100);
             return HttpApi::DamageSkillLevelUp(nullptr);
         },
         {{"diamonds", 90}, {"damage", 2}}},
        {"/api/v1/game/rate_levelup",
         [] { return HttpApi::RateSkillLevelUp(nullptr); },
         {{"diamonds", 80}, {"rate", 2}}},
        {"/api/v1/game/buy_equipment", [] { return HttpApi::BuyEquipment(3, nullptr); }, {{"diamonds", 20}}},
        {"/api/v1/game/equipment_equip", [] { return HttpApi::EquipmentEquip(3, nullptr); }, {{"equip", 3}}},
    };
    for (const auto& [path, call, change] : cases) {
        Json expected = Held();
        // Members the case does not name keep their old values, so an unwanted side effect on them
        // fails the comparison too.
        expected.update(change);
        loseNextReply = true;

        auto task = call();
        const HttpApi::Reply reply = Await(task);

        EXPECT_TRUE(reply.has_value()) << path;
        // Exactly 2: with 1 the reply was not lost and the case would prove nothing.
        EXPECT_EQ(Arrivals(path), 2) << path << ": the call, and again after its lost reply";
        EXPECT_EQ(Held(), expected) << path;
    }
    EXPECT_EQ(Held()["games"], 1) << "the client kept the one game's log id";
}

TEST_F(LostReplyTest, AnAdvertRewardWhoseRepliesAreLostIsConfirmedAndCreditedOnce) {
    auto login = HttpApi::GuestLogin(nullptr);
    ASSERT_TRUE(Await(login).has_value());
    auto start = HttpApi::StartGame(nullptr);
    ASSERT_TRUE(Await(start).has_value());
    // A settled game has to exist first, since the diamond claim names its log id.
    RunSeconds(120);
    auto settle =
        HttpApi::GameSettle({.GameLogID = DataManager::Instance().LastGameLogID, .Coin = 40, .Tokens = {}}, nullptr);
    ASSERT_TRUE(Await(settle).has_value());
    struct Case {
        const char* path;
        const char* asset;
        std::function<Engine::Task<HttpApi::Reply>(std::string adId)> claim;
    };
    const std::vector<Case> cases = {
        {"/api/v1/game/exchange_energy", "energy",
         [](std::string adId) { return HttpApi::ExchangeEnergy(std::move(adId), nullptr); }},
        {"/api/v1/game/exchange_diamond", "diamonds",
         [](std::string adId) {
             return HttpApi::ExchangeDiamond(DataManager::Instance().LastGameLogID, std::move(adId), nullptr);
         }},
    };
    for (const auto& [path, asset, claim] : cases) {
        // Each claim gets a video of its own, whose completion also loses its reply once.
        const std::string adId = WatchVideoLosingItsConfirmation();
        loseNextReply = true;

        auto task = claim(adId);
        const HttpApi::Reply reply = Await(task);

        EXPECT_TRUE(reply.has_value()) << path;
        EXPECT_EQ(Arrivals(path), 2) << path << ": the claim, and again after its lost reply";
        EXPECT_EQ(AdvertCredits(asset), 1) << path << ": credited once";
    }
    // Two videos, each completion sent twice. One path serves both, so the count is taken after
    // the loop.
    EXPECT_EQ(Arrivals("/adnetwork/complete"), 4) << "each video's completion asked twice";
    DevServer::Database store(directory / "server" / "devserver.db");
    // One impression for each of the two claims; the repeats claimed no further ones.
    EXPECT_EQ(store.SelectInt("SELECT COUNT(*) FROM ad_impressions WHERE claimed_by IS NOT NULL"), 2);
    EXPECT_THAT(Month::BooksAudit::Unbalanced(store), ::testing::IsEmpty());
}

}  // namespace
}  // namespace Torvane::Testing
