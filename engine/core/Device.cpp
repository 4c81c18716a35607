/*
 * Keeps a device's identity and screen facts, and makes random identifiers. The constructor
 * creates the data directory before it touches the identifier file, then reuses a stored UUID or
 * writes a new one. MakeUuid and RandomHex both draw through RandomBytes, which serves small
 * requests from a block owned by the calling thread. The setters only store state, apart from the
 * sleep time-out, which is also passed to a listener if one is set.
 */
#include "engine/core/Device.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Hex.h"

#include <openssl/rand.h>
#include <pthread.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace Torvane::Engine {
namespace {

// Whether `text` is a UUID as MakeUuid writes it: lower-case hexadecimal digits in groups of
// 8-4-4-4-12.
bool IsUuid(std::string_view text) {
    constexpr std::string_view kShape = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
    if (text.size() != kShape.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool fits = kShape[i] == '-' ? c == '-' : (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (!fits) {
            return false;
        }
    }
    return true;
}

void DrawRandom(unsigned char* bytes, std::size_t count) {
    if (count > 0 && RAND_bytes(bytes, static_cast<int>(count)) != 1) {
        throw std::runtime_error("no random bytes from the system");
    }
}

// OpenSSL's random bytes are drawn a block at a time: a draw costs about a microsecond however few
// bytes it yields (it locks, and asks the system for the process id to notice a fork). Each thread
// has its own block; a forked child throws away the one it inherited, or it would repeat the
// parent's bytes.
struct RandomBlock {
    std::array<unsigned char, 512> bytes;
    // Starts as fully used, so the first request fills the block.
    std::size_t used = bytes.size();
};
thread_local RandomBlock tRandomBlock;

void DropRandomBlock() { tRandomBlock.used = tRandomBlock.bytes.size(); }

std::vector<unsigned char> RandomBytes(std::size_t count) {
    // A local static registers the handler once per process. It runs in the child on the thread
    // that called fork, the only one that exists there, so dropping that thread's block is enough.
    [[maybe_unused]] static const int registered = pthread_atfork(nullptr, nullptr, DropRandomBlock);
    std::vector<unsigned char> bytes(count);
    RandomBlock& block = tRandomBlock;
    // Requests above 512 bytes go straight to OpenSSL and leave the block untouched.
    if (count > block.bytes.size()) {
        DrawRandom(bytes.data(), count);
        return bytes;
    }
    // A remainder that is too short is discarded: with 500 bytes used, a request for 16 finds 12
    // left and refills the block.
    if (block.bytes.size() - block.used < count) {
        DrawRandom(block.bytes.data(), block.bytes.size());
        block.used = 0;
    }
    std::copy_n(block.bytes.begin() + static_cast<std::ptrdiff_t>(block.used), count, bytes.begin());
    block.used += count;
    return bytes;
}

}  // namespace

std::string MakeUuid() {
    auto bytes = RandomBytes(16);
    // The high half of byte 6 becomes the version, 4, so 0xab turns into 0x4b. The top two bits of
    // byte 8 become the variant, binary 10, so 0xff turns into 0xbf.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before these bytes give groups of 4, 2, 2, 2 and 6 bytes, the 8-4-4-4-12 digits
        // that IsUuid expects.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        AppendHex(text, bytes[i]);
    }
    return text;
}

std::string RandomHex(std::size_t bytes) {
    std::string text;
    text.reserve(2 * bytes);
    for (const unsigned char byte : RandomBytes(bytes)) {
        AppendHex(text, byte);
    }
    return text;
}

Device::Device(const std::filesystem::path& dataDirectory, std::string version, std::string culture)
    : _version(std::move(version)), _culture(std::move(culture)) {
    AtomicFile::MakePrivateDirectory(dataDirectory);
    const auto file = dataDirectory / "device-id";
    if (auto stored = AtomicFile::Read(file)) {
        while (!stored->empty() && (stored->back() == '\n' || stored->back() == ' ')) {
            stored->pop_back();
        }
        // An empty or damaged identifier is replaced below, whereas a file that exists but cannot
        // be read makes Read throw and keeps its contents.
        if (IsUuid(*stored)) {
            _identifier = *stored;
            return;
        }
    }
    _identifier = MakeUuid();
    AtomicFile::Write(file, _identifier + "\n");
}

std::string Device::CultureFromEnvironment() {
    for (const char* name : {"LC_ALL", "LANG"}) {
        // A variable set to an empty text counts as unset, so the search goes on to the next name.
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
            return CultureFromLocale(value);
        }
    }
    return CultureFromLocale("");
}

std::string Device::CultureFromLocale(std::string_view locale) {
    // Cuts the encoding and modifier before the comparison: "C.UTF-8" becomes "C" and yields
    // en-US, while "de_DE@euro" becomes "de_DE" and then "de-DE".
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") {
        return "en-US";
    }
    std::string culture(locale);
    for (char& c : culture) {
        if (c == '_') {
            c = '-';
        }
    }
    return culture;
}

void Device::SetScreenSize(int width, int height) {
    _screenWidth = width;
    _screenHeight = height;
}

void Device::SetSleepTimeout(int timeout) {
    _sleepTimeout = timeout;
    // Called on every set, even when the value stays the same.
    if (_sleepListener) {
        _sleepListener(timeout);
    }
}

void Device::Vibrate() { ++_vibrations; }

}  // namespace Torvane::Engine
