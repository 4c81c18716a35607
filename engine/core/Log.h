#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::Engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine log. Lines go to standard error and to a short history the driver can read.
// Output is switched as a whole: while disabled nothing is written or kept.
class Log {
public:
    // The history keeps the latest lines whose texts add up to no more than this, and always the
    // latest line: a line may hold a whole reply, so a count of lines would bound nothing.
    static constexpr std::size_t kHistoryBytes = 256 * 1024;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Standard error output can be silenced (tests) without losing the history.
    static void SetEchoToStderr(bool echo);

    // The most recent lines, oldest first; at most `count` of them.
    static std::vector<LogLine> Recent(std::size_t count);
    static void ClearHistory();

    // Extra receivers of every written line (the driver, tests). Returns an id for RemoveSink.
    using Sink = std::function<void(const LogLine&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static std::string_view LevelName(LogLevel level);

    // Outside text as a line may quote it: control characters escaped (\n, \x1b), so it cannot
    // split or forge lines, and cut after `maxBytes` with "..." when longer.
    static std::string Printable(std::string_view text, std::size_t maxBytes);
};

}  // namespace Torvane::Engine
