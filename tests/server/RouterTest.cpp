/*
 * Checks the way of a request through Router: finding the endpoint, opening the encrypted body,
 * calling the handler and sealing its result. The fixture registers four small endpoints that
 * echo, refuse, break or return the wrong kind of JSON, and holds an Envelope with the router's
 * key to encrypt bodies and decrypt replies. Call() unpacks success and failure alike, so each
 * reply must be valid JSON with an encrypted data member.
 */
#include "server/http/Router.h"
#include "tests/support/DeepJson.h"

#include <gtest/gtest.h>

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

class RouterTest : public ::testing::Test {
protected:
    // The clock is a fixed number of microseconds, which lets the echo test compare the time
    // exactly.
    RouterTest() : _router(Envelope("Tv9kQ"), [] { return std::int64_t{1'700'000'000'000'000}; }) {
        _router.Add("/api/v1/echo", [](const EndpointRequest& request) {
            return Json{{"parameters", request.Parameters()}, {"at", request.UnixMicros()}};
        });
        _router.Add("/api/v1/refuse", [](const EndpointRequest& request) -> Json {
            throw EndpointError(ErrorCode::InvalidParameter, "no " + request.Text("what"));
        });
        _router.Add("/api/v1/break", [](const EndpointRequest&) -> Json { throw std::runtime_error("broken"); });
        // An endpoint has to return an object; this array makes the router answer with
        // InternalError.
        _router.Add("/api/v1/array", [](const EndpointRequest&) { return Json::array({1}); });
    }

    struct Result {
        int status;
        Json reply;
        Json data;
    };

    // Bypasses the network and hands the request straight to the router. A reply that is not JSON
    // or has no data.enc throws here and fails the test.
    Result Call(const std::string& target, const std::string& body, const std::string& method = "POST") const {
        const HttpReply reply = _router.Handle({method, target, body});
        Json parsed = Json::parse(reply.body);
        const Json data = Json::parse(_envelope.Decrypt(parsed["data"]["enc"].get<std::string>()));
        return {reply.status, parsed, data};
    }

    std::string Body(const Json& parameters = Json::object()) const {
        return Json{{"enc", _envelope.Encrypt(parameters.dump(2))}}.dump(2);
    }

    Envelope _envelope{"Tv9kQ"};
    Router _router;
};

TEST_F(RouterTest, OpensTheEnvelopeCallsTheEndpointAndSealsItsResult) {
    // The query is no part of the path looked up, nor does it show among the parameters. The ts
    // value does not fit in 32 bits and must come back whole.
    const auto result = Call("/api/v1/echo?from=test", Body({{"ts", 63'900'000'000}, {"lang", "en"}}));

    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.reply["error"], 0);
    EXPECT_EQ(result.reply["message"], "");
    EXPECT_EQ(result.data,
              Json({{"parameters", {{"ts", 63'900'000'000}, {"lang", "en"}}}, {"at", 1'700'000'000'000'000}}));
    // The fixture has already registered this path, and a second Add() for it throws.
    EXPECT_THROW(_router.Add("/api/v1/echo", {}), std::logic_error);
}

TEST_F(RouterTest, AnswersEveryFailureWithAnErrorAndAMessage) {
    struct Case {
        std::string target;
        std::string method;
        std::string body;
        int status;
        ErrorCode code;
        std::string message;
    };
    // The HTTP status tells routing errors apart: 404 for an unknown path, 405 for a wrong method.
    // Once the endpoint is found the status stays 200, even for InternalError, and the error
    // member carries the code. The nesting limit is tried on the outer body and again on the
    // decrypted text. Text() itself refuses a missing parameter, so that message differs from the
    // endpoint's own. The text "broken" of the runtime_error does not reach the client.
    const Case cases[] = {
        {"/api/v1/none", "POST", Body(), 404, ErrorCode::UnknownEndpoint, "there is no endpoint /api/v1/none"},
        // A path that is not UTF-8 is not found like any other; the reply stays JSON.
        {"/api/v1/n\x97ne", "POST", Body(), 404, ErrorCode::UnknownEndpoint,
         "there is no endpoint /api/v1/n\xEF\xBF\xBDne"},
        {"/api/v1/echo", "GET", "", 405, ErrorCode::BadRequest, "/api/v1/echo takes POST, not GET"},
        {"/api/v1/echo", "POST", "{\"enc\":", 200, ErrorCode::BadRequest,
         "cannot read the request: the request body is not a JSON object: [json.exception.parse_error.101] parse "
         "error at line 1, column 8: syntax error while parsing value - unexpected end of input; expected '[', '{', "
         "or a literal"},
        {"/api/v1/echo", "POST", "{\"enc\": " + Testing::NestedArrays() + "}", 200, ErrorCode::BadRequest,
         "cannot read the request: the request body is not a JSON object: the JSON text nests deeper than 64 levels"},
        {"/api/v1/echo", "POST", Json{{"enc", _envelope.Encrypt(Testing::NestedArrays())}}.dump(), 200,
         ErrorCode::BadRequest,
         "cannot read the request: the decrypted member \"enc\" is not a JSON object: the JSON text nests deeper "
         "than 64 levels"},
        {"/api/v1/\xff\xfe", "POST", Body(), 404, ErrorCode::UnknownEndpoint,
         "there is no endpoint /api/v1/\xef\xbf\xbd\xef\xbf\xbd"},
        {"/api/v1/refuse", "POST", Body({{"what", "way"}}), 200, ErrorCode::InvalidParameter, "no way"},
        {"/api/v1/refuse", "POST", Body(), 200, ErrorCode::InvalidParameter,
         "the request needs the text parameter \"what\""},
        {"/api/v1/break", "POST", Body(), 200, ErrorCode::InternalError, "the server failed on /api/v1/break"},
        {"/api/v1/array", "POST", Body(), 200, ErrorCode::InternalError, "the server failed on /api/v1/array"},
    };
    for (const auto& c : cases) {
        // Names the failing case; the body is cut to 40 characters because the nested ones are
        // long.
        SCOPED_TRACE(c.method + " " + c.target + " " + c.body.substr(0, 40));
        const auto result = Call(c.target, c.body, c.method);

        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.reply["error"], static_cast<int>(c.code));
        EXPECT_EQ(result.reply["message"], c.message);
        // A failure still seals an empty object as its data.
        EXPECT_EQ(result.data, Json::object());
    }
}

}  // namespace
}  // namespace Torvane::DevServer
