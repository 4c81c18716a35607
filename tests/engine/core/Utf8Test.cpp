/*
 * Runs a UTF-8 check over one table of well-formed strings and one of malformed ones.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

namespace Torvane::Engine {
namespace {

TEST(Utf8Test, WellFormedTextPassesAndEveryMalformedShapeFails) {
    for (const char* text : {"", "token", "caf\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x8E\xAE", "\xF4\x8F\xBF\xBF"}) {
        EXPECT_TRUE(IsUtf8(text)) << text;
    }
    // Covers stray, cut-off and overlong sequences, a surrogate and a value above U+10FFFF.
    for (const char* bytes : {"\xFF", "\x80", "\xC0\x80", "\xE0\x80\xAF", "\xED\xA0\x80", "\xE2\x82",
                              "\xF4\x90\x80\x80", "a\xC3", "\xC3\x28"}) {
        EXPECT_FALSE(IsUtf8(bytes)) << testing::PrintToString(bytes);
    }
}

}  // namespace
}  // namespace Torvane::Engine
