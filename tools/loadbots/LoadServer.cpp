/*
 * Runs the dev server in a forked child, or wraps one already running, and reads its memory from
 * /proc. Two pipes tie parent and child: the child reports its origin and CA file once the server
 * has started, which lets the constructor finish, and serves until the parent's end of the stop
 * pipe closes. The destructor closes that end, waits for the child and only then removes the data
 * directory. A server given from outside is neither stopped nor cleaned up.
 */
#include "tools/loadbots/LoadServer.h"

#include "engine/core/Clock.h"
#include "engine/core/FileBytes.h"
#include "server/DevServer.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace Torvane::LoadBots {
namespace {

using Json = nlohmann::ordered_json;

// A line such as `VmRSS:   2048 kB` gives 2048: std::stoll skips the blanks before the number and
// stops at the unit. A missing field counts as 0.
std::int64_t StatusKilobytes(const std::string& status, const std::string& field) {
    const auto at = status.find(field + ":");
    return at == std::string::npos ? 0 : std::stoll(status.substr(at + field.size() + 1));
}

// The shipped server settings with a new player's diamonds raised, written into the data directory.
std::filesystem::path SettingsWithDiamonds(const LoadServer::Own& own) {
    Json settings = Json::parse(std::ifstream(own.assetsDirectory / "devserver" / "settings.json"));
    settings["economy"]["start"]["diamonds"] = own.startDiamonds;
    const auto file = own.dataDirectory / "load-settings.json";
    std::ofstream(file) << settings.dump(2);
    return file;
}

// The child's whole life: serve until the parent closes the stop pipe (or dies), then stop.
[[noreturn]] void ServeInChild(const LoadServer::Own& own, int reportFd, int stopFd) {
    // From here the child's output goes to the log; if the file cannot be opened, it keeps the
    // parent's streams.
    if (const int log = ::open(own.logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644); log >= 0) {
        ::dup2(log, STDOUT_FILENO);
        ::dup2(log, STDERR_FILENO);
        ::close(log);
    }
    // Both ways out use _exit, which skips the exit handlers and stdio buffers copied from the
    // parent.
    try {
        // Declared before the server, whose clock option refers to it.
        const Engine::RealClock clock;
        DevServer::DevServer::Options options;
        options.dataDirectory = own.dataDirectory;
        options.requestKey = own.requestKey;
        options.settingsFile = SettingsWithDiamonds(own);
        options.clock = [&clock] { return clock.UnixMicros(); };
        options.oauthClientId = own.oauthClientId;
        DevServer::DevServer server(std::move(options));
        server.Start();
        const std::string report = server.Origin() + "\n" + server.CaFile().string() + "\n";
        static_cast<void>(::write(reportFd, report.data(), report.size()));
        ::close(reportFd);
        // No byte is expected: read blocks until every copy of the pipe's write end is closed,
        // then returns 0 and ends the loop.
        char byte = 0;
        while (::read(stopFd, &byte, 1) > 0) {
        }
        server.Stop();
        ::_exit(0);
    } catch (const std::exception& error) {
        std::cerr << "torvane-load: the dev server did not start: " << error.what() << "\n";
        ::_exit(1);
    }
}

}  // namespace

std::optional<ProcessMemory> MemoryOf(pid_t pid) {
    const auto status = Engine::ReadFileBytes("/proc/" + std::to_string(pid) + "/status");
    if (!status) {
        return std::nullopt;
    }
    return ProcessMemory{.residentBytes = StatusKilobytes(*status, "VmRSS") * 1024,
                         .peakResidentBytes = StatusKilobytes(*status, "VmHWM") * 1024};
}

LoadServer::LoadServer(const Own& own) : _own(true), _dataDirectory(own.dataDirectory) {
    std::filesystem::remove_all(own.dataDirectory);
    std::filesystem::create_directories(own.dataDirectory);
    int report[2];
    int stop[2];
    if (::pipe(report) != 0 || ::pipe(stop) != 0) {
        throw std::runtime_error(std::string("cannot make the pipes to the dev server's process: ") +
                                 std::strerror(errno));
    }
    std::fflush(stdout);  // or the child writes what is buffered once more
    const pid_t pid = ::fork();
    if (pid < 0) {
        throw std::runtime_error(std::string("cannot start the dev server's process: ") + std::strerror(errno));
    }
    // The child drops the ends it does not use. Were it to keep its copy of stop[1], its own read
    // would not see the pipe close.
    if (pid == 0) {
        ::close(report[0]);
        ::close(stop[1]);
        ServeInChild(own, report[1], stop[0]);
    }
    _pid = pid;
    ::close(report[1]);
    ::close(stop[0]);
    _stopPipe = stop[1];
    std::string text;
    char buffer[512];
    // Reads to the end of file, which comes when the child closes its end or dies. The parent had
    // to close its own copy of report[1] first, or this would wait for good.
    for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(report[0]);
    std::istringstream lines(text);
    std::string caFile;
    // Fewer than two lines mean the child failed before it reported. It is reaped here because no
    // destructor runs for an object whose constructor throws.
    if (!std::getline(lines, _origin) || !std::getline(lines, caFile)) {
        ::close(_stopPipe);
        ::waitpid(pid, nullptr, 0);
        throw std::runtime_error("the dev server's process ended before it listened");
    }
    _caFile = caFile;
}

LoadServer::LoadServer(Outside outside)
    : _origin(std::move(outside.origin)), _caFile(std::move(outside.caFile)), _pid(outside.pid) {}

LoadServer::~LoadServer() {
    if (!_own) {
        return;
    }
    ::close(_stopPipe);
    ::waitpid(*_pid, nullptr, 0);
    // The error code form does not throw, as a destructor must not.
    std::error_code ignored;
    std::filesystem::remove_all(_dataDirectory, ignored);
}

std::optional<ProcessMemory> LoadServer::Memory() const { return _pid ? MemoryOf(*_pid) : std::nullopt; }

}  // namespace Torvane::LoadBots
