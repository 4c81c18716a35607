/*
 * Checks the guarded reading and the writing of JSON text. Reading refuses text nested beyond
 * kMaxJsonDepth and turns parser failures into a JsonTextError that does not repeat the input.
 * Writing through DumpIndented has to match the library's own dump with an indent of 2, byte for
 * byte.
 */
#include "engine/core/JsonText.h"
#include "tests/support/DeepJson.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <limits>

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
    // Two objects and an array make three levels, one more than the 2 allowed.
    EXPECT_TRUE(NestsDeeperThan(R"({"a": {"b": [1]}})", 2));
    // Only the outer object counts. An escaped quote taken for the end of the string would expose
    // the brackets after it.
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
    // Caught by hand because the message itself is examined: a parser's own error text may quote
    // the input it stopped at.
    try {
        ParseJson(R"({"token": "tk-SECRET)");
        ADD_FAILURE() << "an unfinished text was read";
    } catch (const JsonTextError& error) {
        EXPECT_THAT(error.what(), Not(HasSubstr("SECRET")));
    }
    // A number past a double's range is the parser's out-of-range error, not its parse error.
    EXPECT_THROW(ParseJson(R"({"expire_at": 170e086400})"), JsonTextError);
}

TEST(JsonTextTest, TheIndentedTextIsWhatTheLibraryDumps) {
    using Json = nlohmann::ordered_json;
    const Json strings = Json::array({"", "plain text 0-9 ~!@#$%^&*()", "say \"hi\"", "back\\slash", "/slash",
                                      "tab\tnew\nline\x01\x1f", "del \x7f", "ünïcode 日本 😀"});
    // Covers the ends of both integer types, negative zero, the smallest double and NaN, which the
    // library writes as null.
    const Json numbers =
        Json::array({0, -1, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::uint64_t>::max(), 0.1,
                     -0.0, 1e300, 5e-324, std::numeric_limits<double>::quiet_NaN()});
    const Json cases[] = {
        Json(),
        Json::object(),
        Json::array(),
        Json{{"name", "x"}, {"list", {true, false, nullptr, Json::object(), Json::array()}}},
        Json{{"a", {{"b", {{"c", Json::array({1, {{"d", "e"}}})}}}}}, {"say \"key\"", strings}, {"n", numbers}},
        Json{{"blob", Json::binary({1, 2, 3})}},
    };
    for (const Json& value : cases) {
        EXPECT_EQ(DumpIndented(value), value.dump(2)) << value.dump();
    }
    // C3 opens a two-byte UTF-8 sequence that the bracket cannot finish, so the error type must
    // match the library's as well.
    EXPECT_THROW(DumpIndented(Json{{"bad", "\xC3("}}), Json::type_error);
}

}  // namespace
}  // namespace Torvane::Engine
