/*
 * Pins down how credential values are masked, both in a parsed JSON tree and in raw text that may
 * not parse, while the neighbouring content stays as it was.
 */
#include "engine/core/TokenMask.h"

#include <gtest/gtest.h>

namespace Torvane::Engine {
namespace {

TEST(TokenMaskTest, MasksEveryCredentialMemberAtAnyDepthAndNothingElse) {
    const auto masked = MaskTokens(nlohmann::ordered_json::parse(
        R"({"token":"abc","data":{"list":[{"token":"def","tokens":"keep"}]},"name":"token","id_token":"jwt"})"));

    EXPECT_EQ(masked.dump(),
              R"({"token":"***","data":{"list":[{"token":"***","tokens":"keep"}]},"name":"token","id_token":"***"})");
}

TEST(TokenMaskTest, MasksTextsThatAreNotJsonWhereTheTokenStands) {
    // The escaped quote must not count as the end of the value, or et would stay readable.
    EXPECT_EQ(MaskTokensInText(R"(broken {"token": "s3cr\"et", "x": 1)"), R"(broken {"token": "***", "x": 1)");
    EXPECT_EQ(MaskTokensInText(R"({"token":"abc"})", -1), R"({"token":"***"})");
    EXPECT_EQ(MaskTokensInText(R"(cut {"id_token": "eyJ.x.y")"), R"(cut {"id_token": "***")");
}

}  // namespace
}  // namespace Torvane::Engine
