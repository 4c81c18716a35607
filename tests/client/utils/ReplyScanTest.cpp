/*
 * Checks the scan that locates the encrypted text in a raw reply without parsing it, and the reply
 * opener's errors on broken JSON. The scan may pass a reply over, but it must not pick a text that
 * the parser would not find under data and enc.
 */
#include "src/utils/ReplyScan.h"

#include "engine/core/JsonText.h"
#include "src/utils/UtilsHttpClient.h"

#include <gtest/gtest.h>

#include <string>

namespace Torvane::Utils {
namespace {

// The Base64 that FindEncSpan finds in `text`, or "none".
std::string FoundEnc(std::string_view text) {
    const auto span = FindEncSpan(text);
    // The span is half open, so its length is end minus begin. An empty enc gives an empty string,
    // which differs from "none".
    return span ? std::string(text.substr(span->begin, span->end - span->begin)) : "none";
}

TEST(ReplyScanTest, FindsOnlyTheDataEncTheParserWouldRead) {
    struct Case {
        const char* text;
        const char* enc;
    };
    // The refused cases put the names at the wrong depth, inside an array, or where they are
    // values and not member names.
    const Case cases[] = {
        {R"({"error": 0, "message": "", "data": {"enc": "QUJD+/=="}})", "QUJD+/=="},
        {R"({"data":{"enc":""}})", ""},
        {R"({"enc": "QUJD", "data": {}})", "none"},
        {R"({"data": {"x": {"enc": "QUJD"}}})", "none"},
        {R"({"data": [{"enc": "QUJD"}]})", "none"},
        {R"({"message": "data", "x": {"enc": "QUJD"}})", "none"},
        {R"({"data": {"note": "enc", "x": "QUJD"}})", "none"},
        // Of repeated members the last one counts, as in the parsed value.
        {R"({"data": {"enc": "QUFB"}, "data": {"enc": "QkJC"}})", "QkJC"},
        {R"({"data": {"enc": "QUFB"}, "data": {}})", "none"},
        {R"({"data": {"enc": "QUFB", "enc": 5}})", "none"},
        // Escapes are left to the parser.
        {R"({"d\u0061ta": {"enc": "QUJD"}})", "none"},
        {R"({"data": {"enc": "QU\/D"}})", "none"},
        {R"({"data": {"enc": "QUJD)", "none"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FoundEnc(c.text), c.enc) << c.text;
    }
}

TEST(ReplyScanTest, AReplyThatIsNoJsonFailsWithTheParsersWordsAboutTheWholeText) {
    // The enc is complete, and only the comma after data breaks the JSON. An opener that stopped
    // at the enc would miss the error.
    const std::string text = R"({"error": 0, "data": {"enc": "QUJDREVG"}, })";
    std::string expected;
    try {
        Engine::ParseJson(text);
    } catch (const Engine::JsonTextError& error) {
        expected = error.what();
    }
    // Makes sure that the parser did reject the text; otherwise there would be no message to
    // compare with.
    ASSERT_NE(expected, "");
    try {
        UtilsHttpClient::OpenReply(text, "200");
        ADD_FAILURE() << "the reply was opened";
    } catch (const Engine::JsonTextError& error) {
        EXPECT_EQ(error.what(), expected);
    }
}

}  // namespace
}  // namespace Torvane::Utils
