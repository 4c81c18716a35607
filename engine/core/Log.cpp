/*
 * Sends each log line to standard error, a size-bounded history and the registered sinks. All of
 * it shares one process-wide state behind a mutex. Write updates the state under the lock, then
 * calls the sinks after letting it go.
 */
#include "engine/core/Log.h"

#include "engine/core/Hex.h"

#include <cstdio>
#include <deque>
#include <mutex>
#include <utility>

namespace Torvane::Engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool enabled = true;
    bool echo = true;
    std::deque<LogLine> history;
    std::size_t historyBytes = 0;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextSinkId = 1;
};

LogState& State() {
    // Built on first use, so logging works even from the constructors of other static objects.
    static LogState state;
    return state;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    std::vector<std::pair<int, Sink>> sinks;
    LogLine line{level, std::string(text)};
    {
        std::lock_guard lock(state.mutex);
        if (!state.enabled) {
            return;
        }
        if (state.echo) {
            // Printing data() with %s relies on LevelName returning views of string literals,
            // which end in a null character.
            std::fprintf(stderr, "[%s] %s\n", LevelName(level).data(), line.text.c_str());
        }
        state.history.push_back(line);
        state.historyBytes += line.text.size();
        // Drops the oldest lines until the texts fit: 200000 bytes kept plus a new line of 100000
        // exceeds 262144, so lines go from the front. The size check keeps the newest line even
        // when it alone is over the limit.
        while (state.historyBytes > kHistoryBytes && state.history.size() > 1) {
            state.historyBytes -= state.history.front().text.size();
            state.history.pop_front();
        }
        sinks = state.sinks;
    }
    // Runs on a copy with the lock released, so a sink may call Log itself without a deadlock. A
    // sink removed meanwhile by another thread can still receive this line.
    for (auto& [id, sink] : sinks) {
        sink(line);
    }
}

void Log::SetEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().enabled = enabled;
}

bool Log::IsEnabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

void Log::SetEchoToStderr(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

std::vector<LogLine> Log::Recent(std::size_t count) {
    std::lock_guard lock(State().mutex);
    auto& history = State().history;
    // With 5 lines, a count of 2 starts at index 3; a count of 9 starts at 0, where the plain
    // subtraction would wrap around.
    const std::size_t first = history.size() > count ? history.size() - count : 0;
    return {history.begin() + static_cast<std::ptrdiff_t>(first), history.end()};
}

void Log::ClearHistory() {
    std::lock_guard lock(State().mutex);
    State().history.clear();
    State().historyBytes = 0;
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    // Ids count up and are not handed out again after removal, so an old id cannot remove a newer
    // sink.
    const int id = State().nextSinkId++;
    State().sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    std::erase_if(State().sinks, [id](const auto& entry) { return entry.first == id; });
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

std::string Log::Printable(std::string_view text, std::size_t maxBytes) {
    std::string shown;
    // The limit counts input bytes, not output: an escape such as \x1b turns one byte into four
    // characters.
    for (const char c : text.substr(0, maxBytes)) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters; unsigned, they are copied unchanged, which keeps UTF-8 text readable.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            shown += "\\n";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c == '\\') {
            shown += "\\\\";
        } else if (byte < 0x20 || byte == 0x7f) {
            shown += "\\x";
            AppendHex(shown, byte);
        } else {
            shown += c;
        }
    }
    if (text.size() > maxBytes) {
        shown += "...";
    }
    return shown;
}

}  // namespace Torvane::Engine
