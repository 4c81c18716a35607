/*
 * Puts new contents in place by a rename, after writing them to a sibling whose name adds .tmp.
 * Write runs open, two writes, fsync, close, rename and a directory sync in that order, and tells
 * the observer of its progress up to the rename. A failed open, write, fsync, close or rename of
 * the temporary throws through Fail, while Descriptor closes what is still open. The temporary's
 * name follows from the target's alone, which lets RemoveUnfinishedWrite find it after a restart.
 */
#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

namespace Torvane::Engine {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return _fd; }
    // Leaves -1 behind, so the destructor no longer closes the descriptor handed out.
    int Release() { return std::exchange(_fd, -1); }

private:
    int _fd;
};

void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("cannot write", path);
        }
        // A call may take fewer bytes than offered: when 4 of 10 are written, the next turn offers
        // the other 6.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::filesystem::path TemporaryOf(const std::filesystem::path& path) { return path.string() + ".tmp"; }

}  // namespace

void AtomicFile::RemoveUnfinishedWrite(const std::filesystem::path& path) {
    std::error_code ignored;  // none is the usual case
    std::filesystem::remove(TemporaryOf(path), ignored);
}

void AtomicFile::Write(const std::filesystem::path& path, std::string_view contents, const StepObserver& observer) {
    const auto notify = [&](Step step) {
        if (observer) {
            observer(step);
        }
    };
    const auto temporary = TemporaryOf(path);
    Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (file.Get() < 0) {
        Fail("cannot create", temporary);
    }
    ::fchmod(file.Get(), 0600);  // an older temporary may have had other permissions
    notify(Step::TemporaryOpened);
    // The split gives HalfWritten a partly written file to report; 5 bytes go as 2 and then 3.
    const std::size_t half = contents.size() / 2;
    WriteAll(file.Get(), contents.substr(0, half), temporary);
    notify(Step::HalfWritten);
    WriteAll(file.Get(), contents.substr(half), temporary);
    notify(Step::Written);
    // The contents must be on disk before the rename, or a power loss could leave the final name
    // on incomplete data.
    if (::fsync(file.Get()) != 0) {
        Fail("cannot flush", temporary);
    }
    // Released before the close, so the destructor does not close the same number again when Fail
    // throws.
    if (::close(file.Release()) != 0) {
        Fail("cannot close", temporary);
    }
    notify(Step::Synced);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        Fail("cannot replace", path);
    }
    notify(Step::Renamed);
    // The rename itself must reach the disk too.
    const auto directory = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir.Get() >= 0) {
        ::fsync(dir.Get());
    }
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // A stream that fails to open does not tell a missing file from an unreadable one.
        if (!std::filesystem::exists(path)) {
            return std::nullopt;
        }
        Fail("cannot read", path);
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

void AtomicFile::MakePrivateDirectory(const std::filesystem::path& directory) {
    std::filesystem::create_directories(directory);
    std::filesystem::permissions(directory, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
}

}  // namespace Torvane::Engine
