#pragma once

#include "server/DevServer.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

namespace Torvane::Month {

// A dev server in this process on a clock of the run's own, as the server's tests run it: the
// clock stands still while requests are answered and jumps when the run says, so a game lasts on
// the server's clock what its player waited, however fast the run went.
class MonthServer {
public:
    struct Options {
        std::filesystem::path assetsDirectory;
        std::filesystem::path dataDirectory;  // made fresh
        std::string requestKey;
        std::string oauthClientId;
        std::int64_t startUnixSeconds = 0;
    };

    explicit MonthServer(const Options& options);
    ~MonthServer();
    MonthServer(const MonthServer&) = delete;
    MonthServer& operator=(const MonthServer&) = delete;

    const DevServer::DevServer& Server() const { return _server; }
    // Unix seconds on the server's clock.
    double Now() const { return static_cast<double>(_clockMicros.load()) / 1e6; }
    // Moves the clock on to `unixSeconds`; never back.
    void JumpTo(double unixSeconds);
    // Stops serving, so the store is closed and can be read whole.
    void Stop() { _server.Stop(); }

    std::filesystem::path StoreFile() const { return _dataDirectory / "devserver.db"; }
    // The bytes of the store's file and its write-ahead log.
    std::int64_t StoreBytes() const;

private:
    std::filesystem::path _dataDirectory;
    std::atomic<std::int64_t> _clockMicros;
    DevServer::DevServer _server;
};

}  // namespace Torvane::Month
