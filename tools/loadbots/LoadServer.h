#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Torvane::LoadBots {

// A process's memory as the kernel counts it.
struct ProcessMemory {
    std::int64_t residentBytes = 0;      // VmRSS
    std::int64_t peakResidentBytes = 0;  // VmHWM
};
// Nothing when the process cannot be read (gone, or not ours).
std::optional<ProcessMemory> MemoryOf(pid_t pid);

// The dev server the bots play against: one of its own, started by the tool in a child process
// (the same server library torvane-devserver runs, on its wall clock, in a fresh data directory,
// so its memory is its own), or one started elsewhere, given by origin and CA file.
class LoadServer {
public:
    struct Own {
        std::filesystem::path assetsDirectory;
        std::filesystem::path dataDirectory;  // made fresh; removed when the server stops
        std::string requestKey;               // as the client's settings
        std::string oauthClientId;
        int startDiamonds = 0;          // a new player's diamonds, enough for every purchase
        std::filesystem::path logFile;  // where the server's output goes
    };
    struct Outside {
        std::string origin;
        std::filesystem::path caFile;
        std::optional<pid_t> pid;  // to read its memory
    };

    explicit LoadServer(const Own& own);
    explicit LoadServer(Outside outside);
    ~LoadServer();
    LoadServer(const LoadServer&) = delete;
    LoadServer& operator=(const LoadServer&) = delete;

    const std::string& Origin() const { return _origin; }
    const std::filesystem::path& CaFile() const { return _caFile; }
    std::optional<ProcessMemory> Memory() const;

private:
    std::string _origin;
    std::filesystem::path _caFile;
    std::optional<pid_t> _pid;
    bool _own = false;
    int _stopPipe = -1;  // closed to stop the child
    std::filesystem::path _dataDirectory;
};

}  // namespace Torvane::LoadBots
