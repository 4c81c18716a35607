/*
 * Plays through the achievements with the client's own API calls against the dev server. Games,
 * card draws, compositions, a bound wallet address and invitations raise the progress, and claims
 * then turn reached targets into assets. Balances are compared before and after the claims, so a
 * reward paid twice would show. Where books are checked, the list of unbalanced ones has to be
 * empty.
 */
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/model/AssetType.h"
#include "src/model/MinerCardQuality.h"
#include "tests/server/DevServerClientTest.h"

#include <vector>

namespace Torvane::Testing {
namespace {

using Data::DataManager;
using Data::HttpApi;

// The shipped achievements, by id.
enum AchievementId {
    // The ids run from 1 without a gap in the order of the server's list, so an achievement's
    // index is its id minus one. The tests rely on this.
    FirstGame = 1,
    HundredGames,
    TenThousandCoins,
    FirstLuckBox,
    FirstComposition,
    WithdrawalAddress,
    FirstFriend,
    TenFriends,
};

// A player's lifetime achievements through the client's own operations.
class AchievementSessionTest : public DevServerClientTest {
protected:
    std::vector<Model::Achievement> Achievements() {
        auto achievements = Run(HttpApi::UserAchievements(nullptr));
        EXPECT_TRUE(achievements.has_value()) << "refused with " << LastErrorCode();
        // A refusal is reported as a failure and an empty list returned, so callers that index the
        // list must check its size or use `at`.
        return achievements.value_or(std::vector<Model::Achievement>{});
    }
    // Progress and whether received, as the list shows them now.
    std::pair<std::int32_t, std::int32_t> StateOf(AchievementId achievement) {
        const auto achievements = Achievements();
        const Model::Achievement& entry = achievements.at(static_cast<std::size_t>(achievement - 1));
        // This catches a list in another order, which would otherwise yield some other
        // achievement's state.
        EXPECT_EQ(entry.Id, achievement);
        return {entry.Current, entry.IsReceived};
    }
    // The task is taken by value and moved into Run. The error code is read right after, before
    // another call can replace it.
    void ExpectRefused(Engine::Task<bool> claim, int code) {
        EXPECT_FALSE(Run(std::move(claim)));
        EXPECT_EQ(LastErrorCode(), code);
    }
    // Two luck boxes of ten and one composition of six of their Rough cards.
    void DrawAndCompose() {
        std::vector<std::int32_t> rough;
        for (int box = 0; box < 2; ++box) {
            const auto drawn = Run(HttpApi::MinerCardDraw(3, nullptr));
            for (const Model::MinerCard& card : drawn.value()) {
                if (card.Quality == static_cast<std::int32_t>(Model::MinerCardQuality::Rough)) {
                    rough.push_back(card.ID);
                }
            }
        }
        // The draws may bring other qualities, so the count is checked before the list is cut. An
        // ASSERT here leaves only this helper, and the calling test goes on.
        ASSERT_GE(rough.size(), 6u);
        rough.resize(6);
        ASSERT_TRUE(Run(HttpApi::MinerCardCompose(rough, nullptr)).has_value());
    }
};

TEST_F(AchievementSessionTest, ProgressFollowsWhatThePlayerDidAndEachRewardIsClaimedOnce) {
    Expect(HttpApi::GuestLogin(nullptr));
    std::vector<Model::Achievement> achievements = Achievements();
    ASSERT_EQ(achievements.size(), 8u);
    EXPECT_EQ(achievements[0].Title, "Play your first game");
    EXPECT_EQ(achievements[0].Target, 1);
    EXPECT_EQ(achievements[0].RewardType, static_cast<std::int32_t>(Model::AssetType::Diamonds));
    EXPECT_EQ(achievements[0].RewardAmount, 20);
    for (const auto& achievement : achievements) {
        EXPECT_EQ(achievement.Current, 0) << achievement.Id;
        EXPECT_EQ(achievement.IsReceived, 0) << achievement.Id;
        EXPECT_EQ(achievement.ReceivedAt, 0) << achievement.Id;
    }
    // Nothing has been played yet, so progress is 0 of 1 and the claim is refused.
    ExpectRefused(HttpApi::ReceiveAchievementReward(FirstGame, nullptr), kRefusedByTheRules);

    PlayGame(2500);
    DrawAndCompose();
    Expect(HttpApi::BindWalletAddress("ERC20", "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed", nullptr));
    achievements = Achievements();
    // In the order of the ids: one game counts for both game achievements, 2,500 coins, two luck
    // boxes, one composition, one address and no friends.
    const std::vector<std::int32_t> progress = {1, 1, 2500, 2, 1, 1, 0, 0};
    for (std::size_t i = 0; i < progress.size(); ++i) {
        EXPECT_EQ(achievements[i].Current, progress[i]) << achievements[i].Title.value_or("");
    }

    // The balances are taken after the draws and the composition, so the differences below come
    // from the claims alone.
    const Model::PlayerAsset before = Assets();
    for (const AchievementId achievement : {FirstGame, FirstLuckBox, FirstComposition, WithdrawalAddress}) {
        EXPECT_TRUE(Run(HttpApi::ReceiveAchievementReward(achievement, nullptr))) << achievement;
    }
    // The repeat succeeds without paying again: the sum below holds the 20 diamonds of the first
    // game once.
    EXPECT_TRUE(Run(HttpApi::ReceiveAchievementReward(FirstGame, nullptr))) << "a repeat gets the first answer";
    const Model::PlayerAsset after = Assets();
    // The first game gives 20 diamonds. The other three claims together give 50 diamonds, 100
    // tickets and 5 energy.
    EXPECT_EQ(after.Diamonds, before.Diamonds + 20 + 50);
    EXPECT_EQ(after.Ticket, before.Ticket + 100);
    EXPECT_EQ(after.Energy, before.Energy + 5);
    achievements = Achievements();
    EXPECT_EQ(achievements[FirstGame - 1].IsReceived, 1);
    EXPECT_NEAR(static_cast<double>(achievements[FirstGame - 1].ReceivedAt), static_cast<double>(ServerUnixSeconds()),
                5);
    EXPECT_EQ(achievements[HundredGames - 1].IsReceived, 0);

    PlayGame(100);
    EXPECT_EQ(StateOf(FirstGame), std::make_pair(2, 1)) << "progress goes on after the claim";
    // Two games of a hundred and 2,600 coins of ten thousand are both short of their targets.
    ExpectRefused(HttpApi::ReceiveAchievementReward(HundredGames, nullptr), kRefusedByTheRules);
    ExpectRefused(HttpApi::ReceiveAchievementReward(TenThousandCoins, nullptr), kRefusedByTheRules);
    // Id 9 is well formed but one past the last achievement, while 0 and negative ids are refused
    // as malformed.
    ExpectRefused(HttpApi::ReceiveAchievementReward(9, nullptr), kNoSuchThing);
    ExpectRefused(HttpApi::ReceiveAchievementReward(0, nullptr), kMalformed);
    ExpectRefused(HttpApi::ReceiveAchievementReward(-3, nullptr), kMalformed);
    EXPECT_EQ(Assets().Diamonds, after.Diamonds);
    EXPECT_EQ(UnbalancedBooks(), std::vector<std::string>());
}

TEST_F(AchievementSessionTest, AFriendWhoJoinsThroughTheLinkCountsForTheInviterOnly) {
    const std::string ada = NewAccount("ada.achiever@torvane.invalid", "Ada");
    SignIn(ada);
    const std::string link = InviteLink();
    // The link is passed with Lin's first sign-in, since an invitation counts for a new account.
    SignIn(NewAccount("lin.friend@torvane.invalid", "Lin"), link);
    EXPECT_EQ(StateOf(FirstFriend), std::make_pair(0, 0)) << "the friend invited nobody";
    ExpectRefused(HttpApi::ReceiveAchievementReward(FirstFriend, nullptr), kRefusedByTheRules);

    SignIn(ada);
    EXPECT_EQ(StateOf(FirstFriend), std::make_pair(1, 0));
    // One friend counts towards both friend achievements, but only the target of one friend is
    // reached.
    EXPECT_EQ(StateOf(TenFriends), std::make_pair(1, 0));
    const std::int32_t diamonds = Assets().Diamonds;
    EXPECT_TRUE(Run(HttpApi::ReceiveAchievementReward(FirstFriend, nullptr)));
    EXPECT_EQ(Assets().Diamonds, diamonds + 100);
    EXPECT_EQ(StateOf(FirstFriend), std::make_pair(1, 1));
}

TEST_F(AchievementSessionTest, EightRacingClaimsCreditOnce) {
    Expect(HttpApi::GuestLogin(nullptr));
    PlayGame(100);
    const std::int32_t diamonds = Assets().Diamonds;
    // All eight claims are created before the first is awaited, so they can overlap. Each one has
    // to report success, yet the balance may rise by 20 only once.
    std::vector<Engine::Task<bool>> claims;
    for (int i = 0; i < 8; ++i) {
        claims.push_back(HttpApi::ReceiveAchievementReward(FirstGame, nullptr));
    }
    for (auto& claim : claims) {
        EXPECT_TRUE(Await(claim));
    }
    EXPECT_EQ(Assets().Diamonds, diamonds + 20);
    EXPECT_EQ(UnbalancedBooks(), std::vector<std::string>());
}

}  // namespace
}  // namespace Torvane::Testing
