/*
 * Compares the fast JSON reader with the library's parser. ReadPlainJson either returns a value
 * equal to the parser's in content and node types, or returns nothing and leaves the text to the
 * parser. Returning nothing is therefore no verdict that the text is broken.
 */
#include "engine/core/PlainJsonReader.h"

#include "engine/core/JsonText.h"
#include "tests/support/DeepJson.h"

#include <gtest/gtest.h>

#include <string>

namespace Torvane::Engine {
namespace {

using Json = nlohmann::ordered_json;

// The value with the type of every node, which == does not tell apart (1u == 1 == 1.0).
std::string Typed(const Json& value) {
    std::string text = std::to_string(static_cast<int>(value.type())) + ":";
    if (value.is_structured()) {
        for (const auto& [name, element] : value.items()) {
            // Array elements are written without the index that items() supplies as their name;
            // object members keep theirs, so order and names are compared too.
            text += "(" + (value.is_object() ? name : "") + "=" + Typed(element) + ")";
        }
        return text;
    }
    return text + value.dump();
}

TEST(PlainJsonReaderTest, ReadsWhatTheParserReadsOrLeavesTheTextToIt) {
    struct Case {
        // A std::string rather than a C string, because one case carries a zero byte with more
        // text after it.
        std::string text;
        bool read;  // by the fast reader; otherwise by the parser, or an error of its own
    };
    // The refused cases mix broken text with valid JSON outside the fast path, such as escapes in
    // strings and integers too large for 64 bits. Repeated names are accepted and must resolve as
    // the parser resolves them.
    const Case cases[] = {
        {R"({"error":0,"message":"","data":{"coin":152340,"notices":[1,3],"is_chest":false,"x":null}})", true},
        {" \t\r\n{ \"a\" : [ 1 , { } , [ ] , \"\" ] } \n", true},
        {R"({"a": 1, "b": 2, "a": {"c": 3}})", true},
        {R"({"o": {"p": 1, "q": {"r": [{"s": 1, "s": 2}, {}], "t": 3}, "p": 4}, "u": 5})", true},
        {"true", true},
        {"null", true},
        {R"("ünïcode 日本 😀")", true},
        // Integers keep the parser's types: unsigned without a minus sign, even for -0.
        {"[0, -0, 18446744073709551615, -9223372036854775808, 9223372036854775807]", true},
        {"[1.5, -0.0, 1e5, 1E+2, 2.5e-3, 0.1, 1.7976931348623157e308, 4.9e-324]", true},
        {"[18446744073709551616, -9223372036854775809]", false},
        {"1e400", false},
        {R"({"a": "say \"hi\"", "b": "\u00fc"})", false},
        {"\xEF\xBB\xBF{}", false},
        {"\"\xC0\xAF\"", false},
        {"\"\xED\xA0\x80\"", false},
        {"\"\xF4\x90\x80\x80\"", false},
        {"\"\xC3\"", false},
        {std::string("\"a\x01\""), false},
        {std::string("{}\0x", 4), false},
        {"", false},
        {"01", false},
        {"1.", false},
        {".5", false},
        {"-", false},
        {"+1", false},
        {"[1,]", false},
        {R"({"a":1,})", false},
        {R"({"a" 1})", false},
        {R"({1: 2})", false},
        {"tru", false},
        {"nulll", false},
        {"[1] [2]", false},
        {R"(["open)", false},
        {Testing::NestedArrays(kMaxJsonDepth), true},
        {Testing::NestedArrays(kMaxJsonDepth + 1), false},
    };
    for (const auto& [text, read] : cases) {
        const auto fast = ReadPlainJson(text, kMaxJsonDepth);
        EXPECT_EQ(fast.has_value(), read) << text;
        if (fast) {
            // Parsing is attempted only for accepted texts, since Json::parse throws on the broken
            // ones.
            EXPECT_EQ(Typed(*fast), Typed(Json::parse(text))) << text;
        }
    }
}

}  // namespace
}  // namespace Torvane::Engine
