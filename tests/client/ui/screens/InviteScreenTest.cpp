/*
 * Tests the invitation screen and the invitation ranking: the rule text, the reward records and
 * their claiming, paging, sharing the link, and the tutorial's step onto the share button. Answers
 * for team and records are set before a screen opens; taps, drags and direct calls then lead to
 * requests whose bodies and counts are compared. The team sits in the shared DataManager, so a
 * change made there reaches the open screen. Shares end in a recording sheet that the tests read
 * back.
 */
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "platform/RecordingShareSheet.h"
#include "src/data/DataManager.h"
#include "src/ui/pages/ScreenCatalog.h"
#include "src/ui/screens/team/InviteScreen.h"
#include "src/ui/screens/team/TeamRankScreen.h"
#include "src/utils/UtilsPlayerPrefs.h"
#include "tests/client/ui/screens/WalletScreensTest.h"

#include <gmock/gmock.h>

namespace Torvane::UI {
namespace {

using namespace Engine::UI;
using Platform::RecordingShareSheet;
using ::testing::ElementsAre;

// The team's invite code is appended to this to form the link that is shared.
constexpr const char* kShareUri = "https://torvane.invalid/invite?code=";

// The team screens over the home page (the overlay screens' helpers of the wallet tests), with a
// recording share sheet and the remote configuration's invitation link.
class InviteScreenTest : public Testing::WalletScreensTest {
protected:
    // Runs before each test body, so a test that needs a configuration without the link sets its
    // own afterwards.
    InviteScreenTest() { Data::DataManager::Instance().SetAppConfig(Json{{"share_uri", kShareUri}}); }

    // The defaults give a daily limit of 100 * 10 = 1000 in the rule text; rewardType 5 reads as
    // Diamonds there.
    static Json TeamReply(int rewardType = 5, int amount = 100, int limit = 10, int rate = 20) {
        return {{"invite_code", "K7QX2MPA"}, {"commission", 0},         {"member_count", 1},
                {"reward_type", rewardType}, {"reward_amount", amount}, {"team_reward_times_limit", limit},
                {"team_reward_times", 0},    {"commission_rate", rate}};
    }
    // Builds one record as the server sends it. A row can be claimed only if received and invalid
    // are both 0; id is what a claim sends, and the last row's id is where the next page starts.
    static Json CommissionRecord(std::int64_t id, int diamonds, int received, int invalid,
                                 const std::string& nickname = "Ada") {
        return {
            {"id", id},
            {"user_id", 1},
            {"friend_id", 2},
            {"ticket", 0},
            {"energy", 0},
            {"diamonds", diamonds},
            {"received", received},
            {"invalid", invalid},
            {"remarks", "Joined your team"},
            {"reward_type", 5},
            {"create_at", 1'790'000'000},
            {"user", {{"avatar", "https://dev.torvane.test/static/avatar-2.png"}, {"nickname", nickname}, {"id", 2}}}};
    }
    // Opening the screen asks for both the team and the records, so both answers are set together.
    void AnswerTeam(Json records = Json::array()) {
        Answer("/api/v1/team/info", TeamReply());
        Answer("/api/v1/team/records", {{"records", std::move(records)}});
    }
    std::shared_ptr<InviteScreen> OpenInvite() {
        OpenScreen("InviteScreen");
        return Screen<InviteScreen>("InviteScreen");
    }
    // The screen after its team failed to load, the failure's alert closed.
    void OpenWithoutTeam() {
        // The refusal stays in force until a test answers this address again, so a second request
        // for the team fails too.
        Refuse("/api/v1/team/info", 1004, "The store is busy");
        Answer("/api/v1/team/records", {{"records", Json::array()}});
        OpenInvite();
        TapScreenAlert("InviteScreen", "ConfirmButton");
    }
    // The children may be the single placeholder instead of records, so a count of 1 alone does
    // not prove that a record is shown.
    std::vector<std::shared_ptr<Element>> Rows() { return Part("InviteScreen", "Records")->Children(); }
    // Expects a Nickname label in each child, so call it while the list holds records and not the
    // placeholder.
    std::vector<std::string> Nicknames() {
        std::vector<std::string> names;
        for (const auto& row : Rows()) {
            names.push_back(row->Q<Label>("Nickname")->Text());
        }
        return names;
    }

    // A new recorder for each test, so SharedTexts starts out empty.
    RecordingShareSheet shareSheet;
};

// Goes through the reward kinds with RuleText alone first, then checks that the open screen shows
// the same text and follows a change of team. The daily limit is the amount times the number of
// rewards: 5 * 3 = 15 Ticket, and a limit of 0 times gives 0 Energy.
TEST_F(InviteScreenTest, TheRuleNamesTheServersFigures) {
    struct Case {
        Json team;
        const char* rule;
    };
    const std::vector<Case> cases = {
        {TeamReply(5, 100, 10, 20),
         "Invite each friend to get 100 Diamonds. Maximum daily claim limit 1000 Diamonds. \n\nFor every 1 USDT "
         "your friend recharges, you will receive 20 Diamond."},
        {TeamReply(2, 5, 3, 1),
         "Invite each friend to get 5 Ticket. Maximum daily claim limit 15 Ticket. \n\nFor every 1 USDT your "
         "friend recharges, you will receive 1 Diamond."},
        {TeamReply(4, 1, 0, 0),
         "Invite each friend to get 1 Energy. Maximum daily claim limit 0 Energy. \n\nFor every 1 USDT your friend "
         "recharges, you will receive 0 Diamond."},
        // A kind without a name shows its number.
        {TeamReply(3, 100, 10, 20),
         "Invite each friend to get 100 3. Maximum daily claim limit 1000 3. \n\nFor every 1 USDT your friend "
         "recharges, you will receive 20 Diamond."},
    };
    for (const auto& [team, rule] : cases) {
        EXPECT_EQ(InviteScreen::RuleText(Model::TeamInfo(team)), rule);
    }
    // The limit times the amount in 64 bits.
    Json big = TeamReply();
    // 3,000,000,000 * 4 = 12,000,000,000 does not fit in 32 bits, so a narrower product would show
    // a different figure.
    big["reward_amount"] = 3'000'000'000LL;
    big["team_reward_times_limit"] = 4;
    EXPECT_THAT(InviteScreen::RuleText(Model::TeamInfo(big)), ::testing::HasSubstr("limit 12000000000 Diamonds"));

    AnswerTeam();
    OpenInvite();
    EXPECT_EQ(TextOf("InviteScreen", "InviteRuleLabel"), cases[0].rule);
    EXPECT_EQ(Part("InviteScreen", "DialogTitleBar")->Q<Label>("DataValue")->Text(), "60");

    // Sets the team as another screen would, with no request from this one; the label has to
    // follow the shared value.
    Data::DataManager::Instance().Team.Set(std::make_shared<const Model::TeamInfo>(TeamReply(2, 5, 3, 1)));
    RunSeconds(0.1);
    EXPECT_EQ(TextOf("InviteScreen", "InviteRuleLabel"), cases[1].rule) << "a team loaded elsewhere redraws the rule";
}

TEST_F(InviteScreenTest, OnlyAnUnclaimedValidRecordIsClaimableAndAClaimReloadsTheDiamonds) {
    // One row for each state: 9 can be claimed, 8 was received and 7 is invalid. The class
    // team-item-button marks the row that can be claimed.
    AnswerTeam({CommissionRecord(9, 100, 0, 0, "Ada"), CommissionRecord(8, 60, 1, 0, "Grace"),
                CommissionRecord(7, 40, 0, 1, "Alan")});
    OpenInvite();
    EXPECT_EQ(Sent("/api/v1/team/records"), (Json{{"last_id", 0}, {"size", 20}}));
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_THAT(Nicknames(), ElementsAre("Ada", "Grace", "Alan"));
    EXPECT_EQ(rows[0]->Q<Label>("Remarks")->Text(), "Joined your team");
    EXPECT_EQ(rows[0]->Q("IconTokenValue")->Q<Label>("DataValue")->Text(), "100");
    EXPECT_EQ(rows[0]->Q("IconTokenValue")->Q<Label>("unit")->Text(), " ");
    EXPECT_TRUE(rows[0]->ClassListContains("team-item-button"));
    EXPECT_FALSE(rows[1]->ClassListContains("team-item-button"));
    EXPECT_TRUE(Shown(*rows[1]->Q("IconTokenValue"))) << "a claimed record shows what it brought";
    EXPECT_FALSE(rows[2]->ClassListContains("team-item-button"));
    EXPECT_FALSE(Shown(*rows[2]->Q("IconTokenValue"))) << "an invalid record shows no amount";

    // Taps on the received and the invalid row must send nothing, so the count is still 0 before
    // the real claim.
    for (const auto& row : {rows[1], rows[2]}) {
        Tap(*row);
        RunSeconds(0.3);
    }
    EXPECT_EQ(RequestCount("/api/v1/team/receive_reward"), 0);

    Answer("/api/v1/team/receive_reward", {{"record", 9}, {"ticket", 150}, {"diamonds", 160}, {"energy", 10}});
    // The title bar's diamonds come from the reloaded player record: its second figure, 160,
    // replaces the balance shown before.
    Answer("/api/v1/game/player_info", PlayerRecord(150, 160, 10));
    const int playerLoads = RequestCount("/api/v1/game/player_info");
    // No time passes between the two taps, so the second comes before the first claim has its
    // answer and must not send another.
    Tap(*rows[0]);
    Tap(*rows[0]);
    RunSeconds(0.5);
    EXPECT_EQ(RequestCount("/api/v1/team/receive_reward"), 1) << "a tap while the claim is on its way";
    EXPECT_EQ(Sent("/api/v1/team/receive_reward"), (Json{{"record_id", 9}}));
    EXPECT_FALSE(rows[0]->ClassListContains("team-item-button"));
    EXPECT_EQ(RequestCount("/api/v1/game/player_info"), playerLoads + 1);
    EXPECT_EQ(Part("InviteScreen", "DialogTitleBar")->Q<Label>("DataValue")->Text(), "160");

    // The row keeps its action until the next refresh: the server judges a second claim.
    Refuse("/api/v1/team/receive_reward", 1005, "This reward was received already");
    // The row has lost its button class but still sends a second request; the refusal's text then
    // appears in an alert.
    Tap(*rows[0]);
    RunSeconds(0.5);
    EXPECT_EQ(RequestCount("/api/v1/team/receive_reward"), 2);
    EXPECT_EQ(ScreenAlertText("InviteScreen"), "TIPS / This reward was received already");
}

// The next page is asked for with the id of the last row held, 31 here, and not with a page
// number. A refresh asks with 0 and replaces the rows instead of adding to them.
TEST_F(InviteScreenTest, PagesFollowTheLastRecordHeldAndAPullStartsOver) {
    AnswerTeam({CommissionRecord(40, 1, 0, 0, "A"), CommissionRecord(31, 1, 0, 0, "B")});
    const auto screen = OpenInvite();

    Answer("/api/v1/team/records", {{"records", {CommissionRecord(12, 1, 1, 0, "C")}}});
    screen->LoadMoreRecords();
    RunSeconds(0.5);
    EXPECT_EQ(Sent("/api/v1/team/records"), (Json{{"last_id", 31}, {"size", 20}}));
    EXPECT_THAT(Nicknames(), ElementsAre("A", "B", "C"));

    // An empty page is the end of the list: the three rows stay, and no placeholder is added after
    // them.
    Answer("/api/v1/team/records", {{"records", Json::array()}});
    screen->LoadMoreRecords();
    RunSeconds(0.5);
    EXPECT_THAT(Nicknames(), ElementsAre("A", "B", "C")) << "the end of the list adds nothing";

    Answer("/api/v1/team/records", {{"records", {CommissionRecord(41, 1, 0, 0, "D")}}});
    const auto scroll = ScreenRoot("InviteScreen")->Q<ScrollView>("dialog-scroll-view");
    // A drag downwards past the top, here by 50, is the pull that asks for the first page again.
    scroll->BeginDrag();
    scroll->DragBy({0, 50});
    scroll->EndDrag();
    RunSeconds(0.5);
    EXPECT_EQ(Sent("/api/v1/team/records"), (Json{{"last_id", 0}, {"size", 20}}));
    EXPECT_THAT(Nicknames(), ElementsAre("D")) << "a pull shows the first page alone";

    // The failure empties a list that held record 41, so the placeholder is the one child left,
    // and the next request starts from 0 and not from 41.
    Refuse("/api/v1/team/records", 1004, "The store is busy");
    screen->RefreshRecords();
    RunSeconds(0.5);
    ASSERT_EQ(Rows().size(), 1U) << "a failed refresh empties the list";
    EXPECT_TRUE(Rows()[0]->Q({}, "empty-list")) << "and shows the placeholder";
    screen->LoadMoreRecords();
    RunSeconds(0.5);
    EXPECT_EQ(Sent("/api/v1/team/records"), (Json{{"last_id", 0}, {"size", 20}}))
        << "with nothing held the next page is the one after record 0";
}

// The shared text is made of the subject, the message and the link on lines of their own, with the
// link being the configured address followed by the team's invite code.
TEST_F(InviteScreenTest, SharingHandsTheLinkWithTheInviteCodeToTheShareSheet) {
    AnswerTeam();
    OpenInvite();
    Tap(*Part("InviteScreen", "ShareBtn"));
    RunSeconds(0.1);
    ASSERT_EQ(shareSheet.SharedTexts().size(), 1u);
    EXPECT_EQ(shareSheet.SharedTexts()[0].subject, "Join my team and earn daily profits");
    EXPECT_EQ(shareSheet.SharedTexts()[0].text,
              "Join my team and earn daily profits\nThere's no time to explain! Get on the bus quickly; the "
              "newbies' rewards are waiting for you to claim!\nhttps://torvane.invalid/invite?code=K7QX2MPA");
    EXPECT_TRUE(LogContains("Share result: Shared, selected app: recorder"));
    EXPECT_EQ(OneShots("btn-ok"), 1);
}

TEST_F(InviteScreenTest, WithoutTheLinksAddressNothingIsSharedAndTheLogSaysWhy) {
    // Replaces the configuration set by the fixture with one that has no share_uri. The team is
    // there, so the missing address is the one reason for not sharing.
    Data::DataManager::Instance().SetAppConfig(Json{{"game-param", "{}"}});
    AnswerTeam();
    OpenInvite();
    Tap(*Part("InviteScreen", "ShareBtn"));
    RunSeconds(0.1);
    EXPECT_TRUE(shareSheet.SharedTexts().empty());
    EXPECT_TRUE(LogContains("Cannot share the invitation without the invitation link's address"));
}

// A share without a team starts a new request and stays pending, with the button marked as
// loading, until the team arrives.
TEST_F(InviteScreenTest, ASharePressedBeforeTheTeamArrivedWaitsForItAndGoesOutOnce) {
    OpenWithoutTeam();
    ASSERT_FALSE(Data::DataManager::Instance().Team.Get());

    // The team is asked for again, and the invitation goes out once it is there.
    Answer("/api/v1/team/info", TeamReply());
    // No time runs between this tap and the next two checks, so they see the state while the
    // request is still open.
    Tap(*Part("InviteScreen", "ShareBtn"));
    EXPECT_TRUE(shareSheet.SharedTexts().empty()) << "nothing goes out before the team is there";
    EXPECT_TRUE(Part("InviteScreen", "ShareBtn")->ClassListContains("loading"));
    RunSeconds(0.5);
    ASSERT_EQ(shareSheet.SharedTexts().size(), 1u);
    EXPECT_FALSE(Part("InviteScreen", "ShareBtn")->ClassListContains("loading"));
    EXPECT_THAT(shareSheet.SharedTexts()[0].text, ::testing::EndsWith("invite?code=K7QX2MPA"));
    EXPECT_EQ(TextOf("InviteScreen", "InviteRuleLabel"), InviteScreen::RuleText(Model::TeamInfo(TeamReply())));

    // The team is held by now, so this tap shares without asking again: the requests stay at two,
    // one from opening and one from the first tap.
    Tap(*Part("InviteScreen", "ShareBtn"));
    RunSeconds(0.5);
    EXPECT_EQ(shareSheet.SharedTexts().size(), 2u) << "each tap shares once";
    EXPECT_EQ(RequestCount("/api/v1/team/info"), 2);
}

// The request made by the tap is refused as well, which has to drop the pending share and clear
// the loading mark.
TEST_F(InviteScreenTest, WithoutATeamTheShareSharesNothingAndTheNextTapAsksAgain) {
    OpenWithoutTeam();
    Tap(*Part("InviteScreen", "ShareBtn"));
    RunSeconds(0.5);
    TapScreenAlert("InviteScreen", "ConfirmButton");
    EXPECT_TRUE(shareSheet.SharedTexts().empty());
    EXPECT_FALSE(Part("InviteScreen", "ShareBtn")->ClassListContains("loading"));

    Answer("/api/v1/team/info", TeamReply());
    // Brings the team in from elsewhere. If the failed share were still pending, it would go out
    // now, long after the player's tap.
    Data::DataManager::Instance().Team.Set(std::make_shared<const Model::TeamInfo>(TeamReply()));
    RunSeconds(0.1);
    EXPECT_TRUE(shareSheet.SharedTexts().empty()) << "a share whose team never came is not sent later";
    EXPECT_EQ(RequestCount("/api/v1/team/info"), 2);
}

TEST_F(InviteScreenTest, TheTutorialMovesFromTheInviteButtonToTheShareButtonWhoseTapShares) {
    Utils::UtilsPlayerPrefs::DeleteDesKey("tutorial");
    // With stage 13 done, stage 14 is due, which lies over the share button.
    Data::DataManager::Instance().SetTutorialDone(13);
    AnswerTeam();
    // Opened directly, so that the test decides how much time passes: there is no highlight after
    // 0.2 seconds, but there is one after 0.7.
    ASSERT_TRUE(ScreenCatalog::Open("InviteScreen"));
    RunSeconds(0.2);
    EXPECT_FALSE(ScreenRoot("InviteScreen")->Q("highlight")) << "the stage waits for the screen's layout";
    RunSeconds(0.5);
    const auto highlight = ScreenRoot("InviteScreen")->Q("highlight");
    ASSERT_TRUE(highlight);
    EXPECT_TRUE(ScreenRoot("InviteScreen")->Q<Label>("message"));
    EXPECT_EQ(ScreenRoot("InviteScreen")->Q<Label>("message")->Text(), "Invite friends to get diamond rewards");
    // This stage has an action of its own: one tap on the highlight both shares the invitation and
    // marks stage 14 as done.
    Tap(*highlight);
    RunSeconds(0.1);
    EXPECT_EQ(shareSheet.SharedTexts().size(), 1u);
    EXPECT_EQ(Data::DataManager::Instance().GetTutorialDone(), 14);
}

TEST_F(InviteScreenTest, TheRankButtonOpensTheInvitationRankAndCloseLogs) {
    AnswerTeam();
    Answer("/api/v1/rank/invite_rank", {{"rank", Json::array()}});
    OpenInvite();
    Tap(*Part("InviteScreen", "InviteRank"));
    RunSeconds(0.5);
    EXPECT_TRUE(IsOpen("TeamRankScreen"));
    EXPECT_EQ(OneShots("btn-ok"), 1);
    // The ranking was opened from the invitation screen and is closed first, so that the next
    // goBack is tapped on the screen below it.
    Tap(*Part("TeamRankScreen", "goBack"));
    RunSeconds(0.1);
    Tap(*Part("InviteScreen", "goBack"));
    RunSeconds(0.1);
    EXPECT_FALSE(IsOpen("InviteScreen"));
    EXPECT_TRUE(LogContains("Close"));
}

// Tests the ranking of inviters with generated rows, reading the list column by column so that
// order and values are compared together.
class TeamRankScreenTest : public Testing::WalletScreensTest {
protected:
    // Rows count down from the top: the first has 1000 - 1 = 999 diamonds and 20 - 1 = 19 members.
    // They carry no place, so the numbers in the Rank column have to come from their order.
    static Json InviterRows(int count) {
        Json rows = Json::array();
        for (int i = 1; i <= count; ++i) {
            rows.push_back({{"diamonds", 1000 - i},
                            {"num", 20 - i},
                            {"user",
                             {{"avatar", "https://dev.torvane.test/static/avatar-3.png"},
                              {"nickname", "Inviter " + std::to_string(i)},
                              {"id", 100 + i}}}});
        }
        return rows;
    }
    // An empty row looks the label up in the item itself. DataValue occurs in both the diamond and
    // the member part, so for it the part has to be named to get the right one.
    std::vector<std::string> RankColumn(std::string_view row, std::string_view label) {
        std::vector<std::string> texts;
        for (const auto& item : Part("TeamRankScreen", "RankItems")->Children()) {
            const auto holder = row.empty() ? item : item->Q(row);
            texts.push_back(holder->Q<Label>(label)->Text());
        }
        return texts;
    }
};

TEST_F(TeamRankScreenTest, RowsArePlacedInServerOrderWithDiamondsAndMembersAndAPullReloads) {
    Answer("/api/v1/rank/invite_rank", {{"rank", InviterRows(3)}});
    OpenScreen("TeamRankScreen");
    EXPECT_EQ(Sent("/api/v1/rank/invite_rank"), (Json{{"size", 20}}));
    EXPECT_THAT(RankColumn("", "Rank"), ElementsAre("1", "2", "3"));
    EXPECT_THAT(RankColumn("", "Nickname"), ElementsAre("Inviter 1", "Inviter 2", "Inviter 3"));
    EXPECT_THAT(RankColumn("DiamondValue", "DataValue"), ElementsAre("999", "998", "997"));
    EXPECT_THAT(RankColumn("MemberValue", "DataValue"), ElementsAre("19", "18", "17"));

    Answer("/api/v1/rank/invite_rank", {{"rank", InviterRows(1)}});
    const auto scroll = ScreenRoot("TeamRankScreen")->Q<ScrollView>("dialog-scroll-view");
    scroll->BeginDrag();
    // A drag upwards to the end of the list must not ask for more, as the ranking comes in one
    // request of 20.
    scroll->DragBy({0, -400});
    scroll->EndDrag();
    RunSeconds(0.5);
    EXPECT_EQ(RequestCount("/api/v1/rank/invite_rank"), 1) << "pulling up at the end loads nothing";
    scroll->BeginDrag();
    // The drag downwards reloads, and the shorter answer has to replace the three rows, leaving
    // one.
    scroll->DragBy({0, 50});
    scroll->EndDrag();
    RunSeconds(0.5);
    EXPECT_THAT(RankColumn("", "Nickname"), ElementsAre("Inviter 1"));
}

TEST_F(TeamRankScreenTest, AnEmptyOrFailedRankingShowsOnePlaceholder) {
    // The empty answer comes first and the refusal then takes its place for the second round. Both
    // have to end in exactly one child, the placeholder.
    for (const bool fails : {false, true}) {
        if (fails) {
            Refuse("/api/v1/rank/invite_rank", 1004, "The store is busy");
        } else {
            Answer("/api/v1/rank/invite_rank", {{"rank", Json::array()}});
        }
        OpenScreen("TeamRankScreen");
        const auto items = Part("TeamRankScreen", "RankItems");
        ASSERT_EQ(items->ChildCount(), 1) << (fails ? "failed" : "empty");
        EXPECT_TRUE(items->ChildAt(0)->Q({}, "empty-list"));
        // Closes the screen between the rounds, so that the second round opens a new one and asks
        // for the ranking again.
        Screen<TeamRankScreen>("TeamRankScreen")->Close();
        RunSeconds(0.1);
    }
}

}  // namespace
}  // namespace Torvane::UI
