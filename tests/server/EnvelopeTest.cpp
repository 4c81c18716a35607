/*
 * Checks the encrypted envelope of requests and replies against ciphertexts made by a separate
 * tool, so that a mistake shared by encryption and decryption cannot cancel itself out. Open turns
 * a request body into its parameters, Seal wraps a result for the reply, and an unreadable body
 * raises an EnvelopeError that names the stage at which reading failed.
 */
#include "server/http/Envelope.h"

#include "engine/core/Cipher.h"

#include <gtest/gtest.h>

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;
using Engine::Cipher::Base64Decode;
using Engine::Cipher::Base64Encode;

// Made with `openssl enc -aes-128-cbc -base64` under key and IV "Tv9kQ" filled with zero bytes
// (5476396b510000000000000000000000).
constexpr const char* kIndentedVersion = "/c87pYv4zGktisAoi+yOv/rb5A2428zYfc657ub4j6s=";  // {\n  "version": "1.0.0"\n}
// The seven bytes of text are padded to one 16-byte block, which Base64 writes as 24 characters.
constexpr const char* kCompactA = "2f4xNE2YtopQ88RN/OiBiw==";                             // {"a":1}

TEST(EnvelopeTest, OpensBothBodyFormsAndOnlyEncCounts) {
    const Envelope envelope("Tv9kQ");
    const Json expected = {{"version", "1.0.0"}};

    EXPECT_EQ(envelope.Open(Json{{"enc", kIndentedVersion}}.dump(2)), expected);
    // The plain members contradict the encrypted ones on purpose: version 9.9.9 must lose to
    // 1.0.0, and "ts" must not turn up in the result.
    EXPECT_EQ(envelope.Open(Json{{"version", "9.9.9"}, {"ts", 1}, {"enc", kIndentedVersion}}.dump(2)), expected);
}

TEST(EnvelopeTest, SealsTheResultUnderTheSameKeyAndIv) {
    const Envelope envelope("Tv9kQ");

    // Compared as text, so the order of the members and the lack of spaces are fixed as well.
    EXPECT_EQ(envelope.Seal(0, "", {{"a", 1}}),
              std::string(R"({"error":0,"message":"","data":{"enc":")") + kCompactA + R"("}})");
    // A null result is sealed as an empty object, so a refusal still has a "data" member that can
    // be decrypted.
    const auto refusal = Json::parse(envelope.Seal(7, "no", nullptr));
    EXPECT_EQ(refusal["error"], 7);
    EXPECT_EQ(refusal["message"], "no");
    EXPECT_EQ(envelope.Decrypt(refusal["data"]["enc"].get<std::string>()), "{}");
}

TEST(EnvelopeTest, RefusesEveryBodyItCannotReadSayingWhy) {
    const Envelope envelope("Tv9kQ");
    const auto body = [](const std::string& enc) { return Json{{"enc", enc}}.dump(); };
    // The rows follow the stages of reading: the outer JSON, the "enc" member, Base64, decryption,
    // then the inner JSON. The row cut to 15 bytes is valid Base64 but falls short of one 16-byte
    // cipher block.
    const std::pair<std::string, std::string> cases[] = {
        {"not json", "the request body is not a JSON object"},
        {"[1]", "the request body is not a JSON object"},
        {R"({"ts": 1})", "the request body has no member \"enc\""},
        {R"({"enc": 5})", "the member \"enc\" is not a text"},
        {body("%%%%"), "the member \"enc\" is not Base64"},
        {body(""), "the member \"enc\" cannot be decrypted"},
        {body(Envelope("other").Encrypt(R"({"a":1})")), "the member \"enc\" cannot be decrypted"},
        {body(Base64Encode(Base64Decode(kCompactA).substr(0, 15))), "the member \"enc\" cannot be decrypted"},
        {body(envelope.Encrypt("hello")), "the decrypted member \"enc\" is not a JSON object"},
        {body(envelope.Encrypt("[1, 2]")), "the decrypted member \"enc\" is not a JSON object"},
    };
    for (const auto& [text, reason] : cases) {
        try {
            envelope.Open(text);
            ADD_FAILURE() << text << " was opened";
        } catch (const EnvelopeError& error) {
            // Each reason is compared as a prefix, so a message may go on with details. An
            // exception of another type is not caught here and fails the test.
            EXPECT_EQ(std::string(error.what()).substr(0, reason.size()), reason) << text;
        }
    }
}

TEST(EnvelopeTest, RefusesAKeyTextThatCannotBeAnAesKey) {
    // An AES-128 key has 16 bytes. Shorter texts are filled up with zero bytes, but an empty one
    // and one of 17 bytes are refused, while exactly 16 is accepted.
    EXPECT_THROW(Envelope(""), std::invalid_argument);
    EXPECT_THROW(Envelope("seventeen bytes!!"), std::invalid_argument);
    EXPECT_NO_THROW(Envelope("sixteen bytes!!!"));
}

}  // namespace
}  // namespace Torvane::DevServer
