/*
 * Checks that dotted version texts compare part by part as numbers, with absent parts counting as
 * zero, and that malformed text is refused with std::invalid_argument.
 */
#include "server/Version.h"

#include <gtest/gtest.h>

namespace Torvane::DevServer {
namespace {

TEST(VersionTest, ComparesPartByPartAsNumbers) {
    EXPECT_EQ(Version("1.2"), Version("1.2.0"));
    EXPECT_LT(Version("1.2.9"), Version("1.2.10"));
    EXPECT_LT(Version("0.9.9"), Version("0.10"));
    EXPECT_GT(Version("2"), Version("1.99.99"));
    for (const char* text : {"", "1.", ".1", "1..2", "v1", "1.-2", "1.2.3x", "1 .2", "99999999999"}) {
        EXPECT_THROW(Version{text}, std::invalid_argument) << text;
    }
}

}  // namespace
}  // namespace Torvane::DevServer
