#pragma once

#include "engine/core/ScopedInstance.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Torvane::Engine {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// What the client knows of the device it runs on. Identity facts are fixed at start; the screen
// facts are filled by the backend (a window, or the headless defaults).
class Device : public ScopedInstance<Device> {
public:
    static constexpr const char* kKindName = "Device";
    static constexpr std::string_view kPlatform = "linuxplayer";
    // The screen sleep time-out that keeps the display on.
    static constexpr int kNeverSleep = -1;
    static constexpr int kDefaultScreenWidth = 1080;
    static constexpr int kDefaultScreenHeight = 1920;

    // Reads the device identifier kept in `dataDirectory`, making it on first start.
    Device(const std::filesystem::path& dataDirectory, std::string version, std::string culture);

    // A random UUID made once per data directory.
    const std::string& Identifier() const { return _identifier; }
    // The culture name, for example en-US.
    const std::string& Culture() const { return _culture; }
    std::string_view Platform() const { return kPlatform; }
    const std::string& Version() const { return _version; }

    // The culture of a POSIX locale text (LC_ALL, else LANG): en_US.UTF-8 gives en-US;
    // an unset or C locale gives en-US.
    static std::string CultureFromEnvironment();
    static std::string CultureFromLocale(std::string_view locale);

    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }
    void SetScreenSize(int width, int height);
    // The part of the screen free of notches and rounded corners, in screen pixels.
    Rect SafeArea() const { return _safeArea; }
    void SetSafeArea(Rect area) { _safeArea = area; }

    int SleepTimeout() const { return _sleepTimeout; }
    void SetSleepTimeout(int timeout);
    // The backend hears of a changed sleep time-out to switch the screen saver.
    void SetSleepTimeoutListener(std::function<void(int)> listener) { _sleepListener = std::move(listener); }

    void Vibrate();
    int VibrationCount() const { return _vibrations; }

private:
    std::string _identifier;
    std::string _version;
    std::string _culture;
    int _screenWidth = kDefaultScreenWidth;
    int _screenHeight = kDefaultScreenHeight;
    Rect _safeArea{0, 0, kDefaultScreenWidth, kDefaultScreenHeight};
    int _sleepTimeout = 0;
    int _vibrations = 0;
    std::function<void(int)> _sleepListener;
};

// A random version-4 UUID in its lower-case text form.
std::string MakeUuid();
// `bytes` random bytes as lower-case hexadecimal digits, two a byte.
std::string RandomHex(std::size_t bytes);

}  // namespace Torvane::Engine
