/*
 * Pins down the client's wire format and its treatment of failures against a fake web client with
 * queued replies. Parameters gain the envelope's members, are dumped as JSON, encrypted and sent
 * under enc; replies take the reverse path and end as a JSON object, with error -1 for failures
 * made by the client itself. DoRequest retries transport failures and server trouble, while
 * DoRequestHttpClient sends once and reports through an empty result or an exception. A reply has
 * to be queued before the request that uses it.
 */
#include "engine/core/Cipher.h"
#include "engine/core/Hex.h"
#include "src/utils/UtilsHttpClient.h"
#include "tests/client/ClientTest.h"
#include "tests/client/OpenSslCommand.h"

#include <gmock/gmock.h>

#include <limits>
#include <stdexcept>

namespace Torvane::Utils {
namespace {

using Engine::WebResponse;
using Testing::ClientTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;
using Json = UtilsHttpClient::Json;

// Keeps the object's own member order, because the tests compare the order in which members are
// sent.
std::vector<std::string> Names(const Json& object) {
    std::vector<std::string> names;
    for (const auto& [name, value] : object.items()) {
        names.push_back(name);
    }
    return names;
}

class UtilsHttpClientTest : public ClientTest {
protected:
    // Null stands for a request without parameters of its own; the envelope's members are added
    // all the same.
    Json Request(Json data = nullptr) {
        auto task = UtilsHttpClient::DoRequest("/api/v1/game/player_info", std::move(data));
        return Await(task);
    }

    std::string AesOptions() const {
        // The same bytes serve as key and as IV. With -a and -A the tool reads and writes Base64
        // on a single line, as the enc member holds it.
        const std::string key = Engine::Hex(UtilsHttpClient::Key());
        return "enc -aes-128-cbc -a -A -K " + key + " -iv " + key;
    }
};

TEST_F(UtilsHttpClientTest, TheReleaseEnvelopeIsWhatTheOpensslCommandLineDecryptsAndItsRepliesAreRead) {
    const Json replyData = {{"coins", 5}, {"name", "ünïcode"}};
    web.SetResponder([&](const Engine::WebRequest&) {
        std::string enc = Testing::RunOpenSsl(AesOptions(), replyData.dump(), directory.Path());
        // Cuts the line breaks at the end of the tool's output. If there were nothing else, the
        // search would give npos, and adding 1 wraps to 0, which erases the whole text.
        enc.erase(enc.find_last_not_of('\n') + 1);
        const Json reply = {{"error", 0}, {"message", ""}, {"data", {{"enc", enc}}}, {"extra", true}};
        return WebResponse::Reply(200, reply.dump());
    });

    const Json result = Request();

    // The decrypted object takes the place of data, and a member the client does not know, extra,
    // is passed through.
    EXPECT_EQ(result, (Json{{"error", 0}, {"message", ""}, {"data", replyData}, {"extra", true}}));
    const auto& request = web.Requests().at(0);
    EXPECT_EQ(request.url, settings.GetString("prod_origin") + "/api/v1/game/player_info");
    EXPECT_EQ(request.method, "POST");
    const auto body = Json::parse(request.body);
    // A release request shows nothing but enc; the parameters are found only inside it.
    EXPECT_EQ(Names(body), std::vector<std::string>{"enc"});
    // Parsing and dumping again gives the same text only if the body was written with an indent of
    // two and in this member order.
    EXPECT_EQ(request.body, body.dump(2));
    const std::string plainText =
        Testing::RunOpenSsl(AesOptions() + " -d", body["enc"].get<std::string>(), directory.Path());
    const auto plain = Json::parse(plainText);
    EXPECT_EQ(plainText, plain.dump(2));
    EXPECT_THAT(Names(plain), ElementsAre("ts", "platform", "version", "deviceID", "lang", "request_id"));
    // ts counts seconds from an earlier start than Unix time, so a fixed offset is added to the
    // loop's start time.
    EXPECT_EQ(plain["ts"].get<std::int64_t>(), EngineTest::kStartUnixSeconds + 62'135'596'800);
    EXPECT_EQ(plain["platform"], "linuxplayer");
    EXPECT_EQ(plain["version"], settings.GetString("version"));
    EXPECT_EQ(plain["deviceID"], device->Identifier());
    EXPECT_EQ(plain["lang"], "en");
    // The id is not predictable, so only its shape is checked: 32 lower-case hexadecimal digits.
    EXPECT_THAT(plain["request_id"].get<std::string>(), MatchesRegex("[0-9a-f]{32}"));
}

TEST_F(UtilsHttpClientTest, TheDevelopmentEnvelopeCarriesThePlainParametersBesideTheSameEnc) {
    UseBuild(true);
    web.Push(EncryptedReply(Json::object()));

    // The caller's own enc must not survive. It is dropped, and the new one stands last, after the
    // envelope's members.
    Request(Json{{"equipment_id", 3}, {"enc", "stale"}});

    const auto& request = web.Requests().at(0);
    EXPECT_EQ(request.url, std::string(kDevOrigin) + "/api/v1/game/player_info");
    auto body = Json::parse(request.body);
    EXPECT_THAT(Names(body),
                ElementsAre("equipment_id", "ts", "platform", "version", "deviceID", "lang", "request_id", "enc"));
    const auto enc = body["enc"].get<std::string>();
    // Without enc, the plain members must equal what the cipher text holds, so both halves of the
    // body say the same.
    body.erase("enc");
    EXPECT_EQ(Json::parse(UtilsHttpClient::DecodeStr(enc)), body);
    EXPECT_EQ(UtilsHttpClient::EncodeStr(body), enc) << "the fixed IV makes the cipher text repeatable";
}

TEST_F(UtilsHttpClientTest, TheEncryptedTextIsTheLibrarysDumpOfTheParametersWithTheEnvelopesMembers) {
    // Values on which a hand-written dump could differ from the library's: quotes, control
    // characters, characters of several bytes, both ends of the 64-bit integer range, a fraction,
    // and empty and nested containers.
    const Json awkward = {{"name", "say \"hi\" \\ \t ünï 😀 \x7f"},
                          {"big", 18446744073709551615u},
                          {"least", std::numeric_limits<std::int64_t>::min()},
                          {"rate", 0.1},
                          {"enc", "stale"},
                          {"nested", {{"list", {1, "two", nullptr, Json::object(), Json::array(), {{"a", false}}}}}}};
    for (const Json& parameters : {Json(nullptr), Json::object(), Json{{"equipment_id", 3}}, awkward}) {
        // BuildEnvelope changes its argument, so it gets a copy and the original stays for the
        // comparison.
        Json data = parameters;
        const std::string body = UtilsHttpClient::BuildEnvelope(data);

        const std::string plainText = UtilsHttpClient::DecodeStr(Json::parse(body)["enc"].get<std::string>());
        const Json plain = Json::parse(plainText);
        Json expected = parameters.is_null() ? Json::object() : parameters;
        expected.erase("enc");
        // ts and request_id change from call to call, so the values are taken from the decrypted
        // text. Assigning them in this order also fixes where they must stand in the dump.
        for (const char* member : {"ts", "platform", "version", "deviceID", "lang", "request_id"}) {
            expected[member] = plain.at(member);
        }
        EXPECT_EQ(plainText, expected.dump(2));
        EXPECT_EQ(data, expected) << "the caller's parameters hold what was sent";
    }
}

TEST_F(UtilsHttpClientTest, ParametersThatAlreadyHoldAnEnvelopeMemberFailTheRequestBeforeAnythingIsSent) {
    for (const char* member : {"ts", "lang", "request_id"}) {
        auto task = UtilsHttpClient::DoRequest("/api/v1/game/player_info", Json{{member, 1}});
        // The task is finished without the loop having run, so the clash is found before anything
        // waits or is sent. The exception is kept in the task and comes out with Result.
        ASSERT_TRUE(task.IsDone());
        EXPECT_THROW(task.Result(), std::logic_error) << member;
    }
    EXPECT_TRUE(web.Requests().empty());
}

TEST_F(UtilsHttpClientTest, RepliesAreDecryptedOrTurnedIntoFailureObjects) {
    // The shape of the failures that the client makes itself: error -1 and a message, without
    // data.
    const auto failure = [](const std::string& message) { return Json{{"error", -1}, {"message", message}}; };
    const Json plainData = {{"error", 0}, {"data", {{"coins", 1}}}};
    // The text is proper Base64 and properly encrypted, with 16 bytes each for key and IV as
    // AES-128 in CBC mode needs. Only the key differs from the client's, so the failure arises in
    // the decryption.
    const auto otherKey = Engine::Cipher::Base64Encode(
        Engine::Cipher::Aes128CbcEncrypt("{}", std::string(16, 'k'), std::string(16, 'k')));
    struct Case {
        const char* name;
        bool debug;
        WebResponse response;
        Json expected;  // a string: a part of the failure's detail, which the log holds
    };
    // Unencrypted data is accepted in development only. Any status but 200 fails here, even 204,
    // and a reply has to be a JSON object both outside and after decryption.
    const std::vector<Case> cases = {
        {"empty enc", false, WebResponse::Reply(200, R"({"error":0,"data":{"enc":""}})"),
         Json{{"error", 0}, {"data", Json::object()}}},
        {"server error", false, EncryptedReply({{"left", 2}}, 7, "not enough coins"),
         Json{{"error", 7}, {"message", "not enough coins"}, {"data", {{"left", 2}}}}},
        {"plain data, release", false, WebResponse::Reply(200, plainData.dump()), failure("Body Error")},
        {"plain data, development", true, WebResponse::Reply(200, plainData.dump()), plainData},
        {"no data, release", false, WebResponse::Reply(200, R"({"error":0})"), failure("Body Error")},
        {"error status", false, WebResponse::Reply(404, "not found"), failure("Http Client Response: 404\nnot found")},
        {"other success status", false, WebResponse::Reply(204, ""), failure("Http Client Response: 204\n")},
        {"decrypted array", false, EncryptedReply(Json::array({1})), "not a JSON object"},
        {"reply array", false, WebResponse::Reply(200, "[]"), "not a JSON object"},
        {"reply not JSON", false, WebResponse::Reply(200, "<html>"), "parse error"},
        {"bad Base64", false, WebResponse::Reply(200, R"({"data":{"enc":"@@@@"}})"), "invalid Base64"},
        {"other key", false, WebResponse::Reply(200, Json{{"data", {{"enc", otherKey}}}}.dump()), "decryption failed"},
    };
    for (const auto& [name, debug, response, expected] : cases) {
        UseBuild(debug);
        web.Push(response);
        const Json result = Request();
        // A reply that cannot be read gives the caller one general text, and the detail goes to
        // the log. The other failures carry their own message.
        if (expected.is_string()) {
            EXPECT_EQ(result, failure(std::string(UtilsHttpClient::kUnreadableReplyText))) << name;
            EXPECT_TRUE(LogContains(expected.get<std::string>())) << name;
        } else {
            EXPECT_EQ(result, expected) << name;
        }
    }
    EXPECT_EQ(web.Requests().size(), cases.size()) << "none of these is retried";
}

TEST_F(UtilsHttpClientTest, AStalledServerCostsFourAttemptsOfTenSecondsOneSecondApart) {
    // One silence for each attempt, so every attempt runs into its timeout.
    for (int i = 0; i < 4; ++i) {
        web.PushSilence();
    }
    const double start = loop().GetTime().RealTime();

    const Json result = Request();

    EXPECT_EQ(result, (Json{{"error", -1}, {"message", UtilsHttpClient::kNoConnectionText}}));
    EXPECT_TRUE(LogContains("error: Request timed out after 10 s"));
    ASSERT_EQ(web.SendTimes().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // A timeout of 10 s and a pause of 1 s put the sends at 0, 11, 22 and 33 s.
        EXPECT_NEAR(web.SendTimes()[i] - start, 11.0 * i, 0.02) << "attempt " << i;
        EXPECT_EQ(web.Requests()[i].timeoutSeconds, 10);
    }
    // Four timeouts and three pauses make 4 x 10 + 3 x 1 = 43 s; there is no pause after the last
    // attempt.
    EXPECT_NEAR(loop().GetTime().RealTime() - start, 43.0, 0.05);
    EXPECT_TRUE(LogContains("error: Request timed out after 10 s"));
}

TEST_F(UtilsHttpClientTest, OnlyTransportFailuresAndServerTroubleAreRetried) {
    struct Case {
        const char* name;
        std::vector<WebResponse> replies;
        std::size_t attempts;
        int error;
    };
    const auto trouble = WebResponse::Reply(503, "busy");
    // A 503 or a broken connection is tried up to four times. A 400 and an error code inside a
    // readable reply are final answers and are asked for once.
    const std::vector<Case> cases = {
        {"refused, then answered",
         {WebResponse::Failure("Couldn't connect to server"), EncryptedReply(Json::object())},
         2,
         0},
        {"busy every time", {trouble, trouble, trouble, trouble}, 4, -1},
        {"refused for good", std::vector<WebResponse>(4, WebResponse::Failure("Couldn't connect to server")), 4, -1},
        {"client error", {WebResponse::Reply(400, "bad request")}, 1, -1},
        {"server refusal", {EncryptedReply(Json::object(), 1000, "login expired")}, 1, 1000},
    };
    for (const auto& [name, replies, attempts, error] : cases) {
        for (const auto& reply : replies) {
            web.Push(reply);
        }
        // The request list grows over all the cases, so only the difference belongs to this one.
        const std::size_t before = web.Requests().size();
        const double start = loop().GetTime().RealTime();

        const Json result = Request();

        EXPECT_EQ(web.Requests().size() - before, attempts) << name;
        EXPECT_EQ(result["error"], error) << name;
        // The refused connection fails at once, without a timeout, so the second send follows just
        // the pause of 1 s after the start.
        if (attempts == 2) {
            EXPECT_NEAR(web.SendTimes().back() - start, 1.0, 0.02) << name;
        }
    }
    EXPECT_TRUE(LogContains("error: Couldn't connect to server"));
}

TEST_F(UtilsHttpClientTest, LoggedLinesAndTheRequestListNeverShowTheToken) {
    // The development build is used because it logs the plain parameters and the decoded reply,
    // where a token could show.
    UseBuild(true);
    web.Push(EncryptedReply({{"token", "tk-SECRET-reply"}, {"coins", 3}}));

    const Json result = Request(Json{{"token", "tk-SECRET-asked"}});

    EXPECT_EQ(result["data"]["token"], "tk-SECRET-reply") << "the caller gets the token itself";
    const auto lines = LogLines();
    // One line for the request, then the reply, its decoded data, and the reply once more. An
    // added log line has to be counted here.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_THAT(lines[0], HasSubstr("Http Client Request https://dev.torvane.test/api/v1/game/player_info\n{"));
    EXPECT_THAT(lines[1], HasSubstr("Http Client Response: 200\n{"));
    EXPECT_THAT(lines[2], HasSubstr("Http Client Decode: {"));
    EXPECT_THAT(lines[3], HasSubstr("Http Client Response: 200\n{"));
    // The shared beginning of the two tokens is searched for, so one check covers both the sent
    // and the received one.
    for (const auto& line : lines) {
        EXPECT_THAT(line, Not(HasSubstr("tk-SECRET"))) << line;
    }
    const auto requests = UtilsHttpClient::Requests().Last(10);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/api/v1/game/player_info");
    EXPECT_EQ(requests[0].status, 200);
    EXPECT_EQ(requests[0].errorCode, 0);
    // The list keeps the token's member but masks its value; other parameters stay readable.
    EXPECT_EQ(requests[0].parameters["token"], "***");
    EXPECT_EQ(requests[0].parameters["lang"], "en");
}

TEST_F(UtilsHttpClientTest, TheHttpClientTransportYieldsNothingForFailedStatusesAndFailsForBrokenExchanges) {
    // Returns the finished task and not its result, because for some replies reading the result
    // throws and the caller has to check that.
    const auto send = [&](WebResponse response) {
        web.Push(std::move(response));
        auto task = UtilsHttpClient::DoRequestHttpClient("/api/v1/game/ad_video_play", Json{{"ad_id", "a1"}});
        loop().RunUntil([&] { return task.IsDone(); }, 60);
        return task;
    };

    auto created = send(EncryptedReply({{"ok", true}}));
    EXPECT_EQ(created.Result()->at("data"), (Json{{"ok", true}}));
    // This path accepts a 201 and logs the status by its name instead of its number.
    auto withStatus = send(WebResponse::Reply(201, EncryptedReply(Json::object()).body));
    EXPECT_TRUE(withStatus.Result().has_value());
    EXPECT_TRUE(LogContains("Http Client Response: Created\n"));
    EXPECT_FALSE(LogContains("Http Client Request"));
    // A failed status gives an empty result, so callers have to tell it apart from the exceptions
    // below, which stand for a lost connection and an unreadable reply.
    auto refused = send(WebResponse::Reply(500, "oops"));
    EXPECT_EQ(refused.Result(), std::nullopt);
    auto unreachable = send(WebResponse::Failure("Couldn't connect to server"));
    EXPECT_THROW(unreachable.Result(), std::runtime_error);
    auto garbled = send(WebResponse::Reply(200, R"({"data":{"enc":"@@@@"}})"));
    EXPECT_THROW(garbled.Result(), Engine::Cipher::CipherError);

    EXPECT_EQ(web.Requests().size(), 5u) << "no retries";
    const auto& request = web.Requests().at(0);
    // This path allows 30 s for its single attempt, where each attempt of DoRequest gets 10 s.
    EXPECT_EQ(request.timeoutSeconds, 30);
    EXPECT_EQ(request.headers.at(0).second, "application/json; charset=utf-8");
    // The parameters travel in the same encrypted envelope here, so they are decrypted before the
    // check.
    EXPECT_EQ(PlainParameters(request)["ad_id"], "a1");
}

}  // namespace
}  // namespace Torvane::Utils
