/*
 * Runs a dev server on an emptied data directory, with its time read from an atomic count of
 * microseconds. The count starts at the run's start time and moves only through JumpTo; the server
 * reads it back through the clock callback, which holds `this`. The count is therefore declared
 * before the server, so it exists before the server is built and outlives it.
 */
#include "tools/month/MonthServer.h"

#include <algorithm>

namespace Torvane::Month {
namespace {

// The data directory, emptied: a month starts on a store of its own.
std::filesystem::path Fresh(const std::filesystem::path& directory) {
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    return directory;
}

}  // namespace

MonthServer::MonthServer(const Options& options)
    : _dataDirectory(Fresh(options.dataDirectory)),
      _clockMicros(options.startUnixSeconds * 1'000'000),
      _server({.port = 0,
               .dataDirectory = _dataDirectory,
               .requestKey = options.requestKey,
               .settingsFile = options.assetsDirectory / "devserver" / "settings.json",
               .clock = [this] { return _clockMicros.load(); },
               .limits = {},
               .oauthClientId = options.oauthClientId,
               .demoPlayers = false,
               .drawSeed = std::nullopt}) {
    _server.Start();
}

MonthServer::~MonthServer() { _server.Stop(); }

void MonthServer::JumpTo(double unixSeconds) {
    const auto micros = static_cast<std::int64_t>(unixSeconds * 1e6);
    // The larger value wins: with the clock at 100 s, a jump to 90 s leaves it at 100 s.
    _clockMicros.store(std::max(_clockMicros.load(), micros));
}

std::int64_t MonthServer::StoreBytes() const {
    std::int64_t bytes = 0;
    for (const char* suffix : {"", "-wal"}) {
        // With an error code, file_size reports an absent file here instead of throwing, and that
        // file adds 0.
        std::error_code missing;
        const auto size = std::filesystem::file_size(StoreFile().string() + suffix, missing);
        bytes += missing ? 0 : static_cast<std::int64_t>(size);
    }
    return bytes;
}

}  // namespace Torvane::Month
