/*
 * Checks that the log history is bounded by bytes of text, not by a number of lines, and that the
 * newest line survives whatever its length. Log is reached through static calls, so the fixture
 * clears its history before and after each test.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <numeric>

namespace Torvane::Engine {
namespace {

class LogTest : public ::testing::Test {
protected:
    LogTest() {
        Log::SetEnabled(true);
        Log::SetEchoToStderr(false);
        Log::ClearHistory();
    }
    ~LogTest() override {
        Log::ClearHistory();
        Log::SetEchoToStderr(true);
    }

    static std::size_t HistoryBytes(const std::vector<LogLine>& lines) {
        return std::accumulate(lines.begin(), lines.end(), std::size_t{0},
                               [](std::size_t sum, const LogLine& line) { return sum + line.text.size(); });
    }
};

TEST_F(LogTest, TheHistoryKeepsTheLatestLinesWithinItsBudgetHoweverLongTheyAre) {
    const std::size_t lineBytes = 3000;
    // Three times the budget in text, so about two thirds of the lines have to be dropped.
    const int lines = static_cast<int>(3 * Log::kHistoryBytes / lineBytes);
    for (int i = 0; i < lines; ++i) {
        Log::Info(std::to_string(i) + ":" + std::string(lineBytes, 'x'));
    }

    const auto kept = Log::Recent(static_cast<std::size_t>(lines));
    ASSERT_FALSE(kept.empty());
    EXPECT_LE(HistoryBytes(kept), Log::kHistoryBytes);
    // Guards against dropping too much: the unused room must be less than two lines.
    EXPECT_GT(HistoryBytes(kept) + 2 * lineBytes, Log::kHistoryBytes);
    EXPECT_TRUE(kept.back().text.starts_with(std::to_string(lines - 1) + ":"));
    EXPECT_EQ(Log::Recent(2).size(), 2u);
}

TEST_F(LogTest, ALineLongerThanTheWholeBudgetIsStillKept) {
    Log::Info("short");
    Log::Warning(std::string(Log::kHistoryBytes + 1, 'x'));

    const auto kept = Log::Recent(10);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].level, LogLevel::Warning);
    // The oversized line gives way to this one, so the count stays at 1.
    Log::Info("next");
    EXPECT_EQ(Log::Recent(10).size(), 1u);
}

}  // namespace
}  // namespace Torvane::Engine
