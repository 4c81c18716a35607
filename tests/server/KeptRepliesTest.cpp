/*
 * Tests what happens when a changing call is sent again under its request id. Buy is the usual
 * probe: a guest starts with 60 diamonds and gun 3 costs them all, so the balance and the error
 * code show whether a call ran again or was answered from the kept reply. Advance moves the
 * server's clock and Restart reopens the store, to show how long a reply is kept.
 */
#include "engine/core/FileBytes.h"
#include "tests/server/BackendTest.h"

#include <gtest/gtest.h>

namespace Torvane::DevServer {
namespace {

constexpr int kInvalidParameter = 1003;
constexpr int kOtherContent = 1006;
constexpr const char* kRequestId = "0123456789abcdef0123456789abcdef";

// A changing call repeated with its request id: the rules of the kept replies.
class KeptRepliesTest : public BackendTest {
protected:
    // Calls that leave out `requestId` share one id, so a second Buy counts as a repeat of the
    // first.
    Reply Buy(const std::string& token, int gun, const std::string& requestId = kRequestId) {
        return CallAs(token, "/api/v1/game/buy_equipment", {{"equipment_id", gun}, {"request_id", requestId}});
    }
    int Diamonds(const std::string& token) {
        return CallAs(token, "/api/v1/user/info").data["user_assets"]["diamonds"].get<int>();
    }
};

TEST_F(KeptRepliesTest, ARepeatGetsTheFirstReplyAndChargesOnceEvenAfterARestart) {
    const std::string token = GuestToken();
    const Reply first = Buy(token, 3);
    ASSERT_EQ(first.error, 0) << first.message;
    // With the clock moved on, a reply made anew could differ in its times; the equal data below
    // points to the kept one.
    Advance(5);
    Restart();

    const Reply repeat = Buy(token, 3);

    EXPECT_EQ(repeat.error, 0) << repeat.message;
    EXPECT_EQ(repeat.data, first.data);
    EXPECT_EQ(Diamonds(token), 0) << "60 diamonds, one gun of 60 bought";
}

TEST_F(KeptRepliesTest, TheSameRequestIdWithOtherContentIsRefusedAndChangesNothing) {
    const std::string token = GuestToken();
    ASSERT_EQ(Buy(token, 3).error, 0);

    EXPECT_EQ(Buy(token, 4).error, kOtherContent);
    EXPECT_EQ(CallAs(token, "/api/v1/game/game_start", {{"request_id", kRequestId}}).error, kOtherContent)
        << "another endpoint is other content";
    // The full energy of 10 shows that no game was started; a start costs 1.
    EXPECT_EQ(CallAs(token, "/api/v1/game/player_info").data["asset"]["energy"], 10);
}

TEST_F(KeptRepliesTest, RequestIdsArePerPlayerAndAReplyIsForgottenAfterItsHours) {
    const std::string ada = GuestToken("device-ada");
    const std::string bob = GuestToken("device-bob");
    ASSERT_EQ(Buy(ada, 3).error, 0);

    EXPECT_EQ(Buy(bob, 3).error, 0) << "the same id from another player is a call of its own";
    EXPECT_EQ(Diamonds(bob), 0);

    Advance(25 * 3600);
    const Reply late = Buy(ada, 3);
    // An error in place of the kept success shows that the purchase was tried anew.
    EXPECT_EQ(late.error, 1005) << "runs again after the kept_reply_hours of the shipped settings: " << late.message;
}

TEST_F(KeptRepliesTest, ARefusalIsNotKeptAndAMalformedRequestIdIsRefused) {
    const std::string token = GuestToken();
    ASSERT_EQ(Buy(token, 4).error, 1005) << "120 diamonds needed";
    ASSERT_EQ(Buy(token, 3).error, 0) << "the refused call kept nothing under its id";

    // The three are too short, end in "g", which is no hex digit, and run to 65 characters.
    for (const std::string& malformed :
         {std::string("short"), std::string("0123456789abcdef0123456789abcdeg"), std::string(65, 'a')}) {
        EXPECT_EQ(Buy(token, 3, malformed).error, kInvalidParameter) << malformed;
    }
}

TEST_F(KeptRepliesTest, ALoginRepeatGetsTheSameTokenWhichTheStoreDoesNotHoldReadably) {
    const Reply first = Call("/api/v1/login/anonymous", {{"request_id", kRequestId}});
    const Reply repeat = Call("/api/v1/login/anonymous", {{"request_id", kRequestId}});
    // The device counts as content: the same id from another device is refused, not given the
    // first device's token.
    const Reply other = Call("/api/v1/login/anonymous", {{"request_id", kRequestId}}, "other-device");

    ASSERT_EQ(first.error, 0);
    EXPECT_EQ(repeat.data, first.data);
    EXPECT_EQ(other.error, kOtherContent);
    // The backend goes before the file is read, so its writes are not left waiting in a log beside
    // it.
    _backend.reset();
    const std::string file = Engine::ReadFileBytes(_directory / "data" / "devserver.db").value();
    EXPECT_EQ(file.find(first.data["token"].get<std::string>()), std::string::npos);
}

}  // namespace
}  // namespace Torvane::DevServer
