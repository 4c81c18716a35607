#include "engine/core/JsonText.h"
#include "tests/support/DeepJson.h"

#include <gmock/gmock.h>

namespace Torvane::Engine {
namespace {

using ::testing::HasSubstr;
using Testing::NestedArrays;
using ::testing::Not;

TEST(JsonTextTest, DepthIsCountedOutsideStringsOnly) {
    const std::string atLimit = NestedArrays(kMaxJsonDepth);
    EXPECT_FALSE(NestsDeeperThan(atLimit, kMaxJsonDepth));
    EXPECT_EQ(ParseJson(atLimit).size(), 1u);
    EXPECT_TRUE(NestsDeeperThan(NestedArrays(kMaxJsonDepth + 1), kMaxJsonDepth));
    EXPECT_TRUE(NestsDeeperThan(R"({"a": {"b": [1]}})", 2));
    EXPECT_FALSE(NestsDeeperThan(R"({"a": "[[[{{{\"[[["})", 1)) << "brackets and escaped quotes inside a text";
}

TEST(JsonTextTest, ADeepOrBrokenTextIsRefusedWithoutQuotingIt) {
    EXPECT_THROW(
        {
            try {
                ParseJson(NestedArrays());
            } catch (const JsonTextError& error) {
                EXPECT_THAT(error.what(), HasSubstr("deeper than 64"));
                throw;
            }
        },
        JsonTextError);
    try {
        ParseJson(R"({"token": "tk-SECRET)");
        ADD_FAILURE() << "an unfinished text was read";
    } catch (const JsonTextError& error) {
        EXPECT_THAT(error.what(), Not(HasSubstr("SECRET")));
    }
    // A number past a double's range is the parser's out-of-range error, not its parse error.
    EXPECT_THROW(ParseJson(R"({"expire_at": 170e086400})"), JsonTextError);
}

TEST(JsonTextTest, AnAppendedJsonStringIsWhatTheLibraryDumps) {
    for (const std::string text : {"", "plain text 0-9 ~!@#$%^&*()", "say \"hi\"", "back\\slash",
                                   "tab\tnew\nline\x01\x1f", "del \x7f", "ünïcode 日本 😀", "/slash"}) {
        std::string out = "[";
        AppendJsonString(out, text);
        EXPECT_EQ(out, "[" + nlohmann::ordered_json(text).dump()) << text;
    }
    std::string out;
    EXPECT_THROW(AppendJsonString(out, "bad \xC3("), nlohmann::ordered_json::type_error);
}

}  // namespace
}  // namespace Torvane::Engine
