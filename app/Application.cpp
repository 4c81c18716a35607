/*
 * Builds the game process from parsed options and runs it to an exit code. The driver script is
 * read first, then settings are layered, and the clock, loop, optional embedded dev server,
 * scenes, drawing, input and platform services become locals of one function. Their order carries
 * the dependencies: later objects hold references to earlier ones, and locals are destroyed in
 * reverse. Once all of them stand, the first scene is loaded and the demo, a driver, a frame count
 * or the plain loop takes control. Signals only set a flag, which a loop hook turns into a quit.
 */
#include "app/Application.h"

#include "app/desktop/DemoRun.h"
#include "app/desktop/DesktopInput.h"
#include "app/desktop/SdlBrowser.h"
#include "app/desktop/SdlClipboard.h"
#include "app/driver/Driver.h"
#include "app/driver/DriverCommand.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Clock.h"
#include "engine/core/Device.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Settings.h"
#include "engine/core/Task.h"
#include "engine/net/CurlWebClient.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SpriteLibrary.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlPictureDecoder.h"
#include "engine/sdl/Window.h"
#include "engine/sdl/render/Renderer.h"
#include "engine/ui/ViewLibrary.h"
#include "platform/AssetStringTables.h"
#include "platform/ClipboardShareSheet.h"
#include "platform/LocalIdentityService.h"
#include "platform/LocalRewardedVideoSdk.h"
#include "platform/RecordingBrowser.h"
#include "platform/RecordingClipboard.h"
#include "server/DevServer.h"
#include "src/init/AppStarter.h"
#include "src/init/Scenes.h"
#include "src/localization/LocaleReload.h"
#include "src/model/RandomSource.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <iostream>
#include <memory>
#include <optional>
#include <utility>

namespace Torvane::App {
namespace {

std::atomic<bool> gInterrupted{false};

// A handler may interrupt the program at any point, where allocating, locking or logging is not
// allowed, so it only stores the flag. Nothing clears the flag afterwards.
void OnSignal(int) { gInterrupted = true; }

std::filesystem::path AssetsDirectory(const Options& options) {
    return options.assetsDirectory.value_or(TORVANE_ASSETS_DIR);
}

// A script is read and checked whole before anything starts.
std::vector<Driver::DriverCommand> ReadScript(const std::filesystem::path& file) {
    const auto text = Engine::ReadFileBytes(file);
    if (!text) {
        throw std::runtime_error("cannot read the driver script " + file.string());
    }
    return Driver::ParseScript(*text);
}

// The development game server inside this process, on a free loopback port, sharing the engine's
// clock; the client's settings are pointed at it.
std::unique_ptr<DevServer::DevServer> StartEmbeddedDevServer(Engine::Settings& settings, const Engine::Clock& clock,
                                                             const std::filesystem::path& assets,
                                                             const std::filesystem::path& dataDirectory) {
    DevServer::DevServer::Options options;
    options.dataDirectory = dataDirectory / "devserver";
    options.requestKey = settings.GetString("request_key");
    options.oauthClientId = settings.GetString("oauth_client_id");
    options.settingsFile = assets / "devserver" / "settings.json";
    // The server keeps a reference to the clock, which must therefore outlive it. In
    // RunApplication the loop that owns the clock is declared before the server and so is
    // destroyed after it.
    options.clock = [&clock] { return clock.UnixMicros(); };
    options.demoPlayers = settings.GetBool("devserver_demo_players");
    if (const std::int64_t seed = settings.GetInt("random_seed"); seed != 0) {
        options.drawSeed = static_cast<std::uint64_t>(seed);
    }
    auto server = std::make_unique<DevServer::DevServer>(std::move(options));
    server->Start();
    // The origin is known only once the server has started on its free port, so the settings
    // change after Start. The debug check in RunApplication relies on dev_origin being filled in
    // here.
    settings.Set("dev_origin", server->Origin());
    settings.Set("ca_file", server->CaFile().string());
    return server;
}

// With a seed, every random draw of the client repeats from run to run: the engine's and each
// game's sources, which take consecutive seeds from it.
std::optional<Model::RandomSource::ScopedSeedSource> SeedRandomDraws(std::int64_t seed) {
    if (seed == 0) {
        return std::nullopt;
    }
    // The engine's generator takes the low 32 bits of the seed, while the other sources count up
    // from the full value: seed 7 hands out 7, 8, 9 in the order they are asked for. Creating
    // sources in another order therefore changes their draws.
    Engine::Random::Seed(static_cast<std::uint32_t>(seed));
    return std::make_optional<Model::RandomSource::ScopedSeedSource>(
        [next = static_cast<std::uint64_t>(seed)]() mutable { return next++; });
}

// The clipboard, browser and share sheet: the desktop's beside a window, recorders that the driver
// reads headless. The share sheet is the clipboard's in both, as the desktop has no other, so a
// script reads what was shared with "clipboard".
struct PlatformServices {
    std::unique_ptr<Platform::Clipboard> clipboard;
    std::unique_ptr<Platform::Browser> browser;
    std::unique_ptr<Platform::ShareSheet> shareSheet;
};

PlatformServices InstallPlatformServices(bool headless) {
    PlatformServices services;
    if (headless) {
        services.clipboard = std::make_unique<Platform::RecordingClipboard>();
        services.browser = std::make_unique<Platform::RecordingBrowser>();
        services.shareSheet = std::make_unique<Platform::ClipboardShareSheet>();
    } else {
        services.clipboard = std::make_unique<Desktop::SdlClipboard>();
        services.browser = std::make_unique<Desktop::SdlBrowser>();
        services.shareSheet = std::make_unique<Platform::ClipboardShareSheet>();
    }
    return services;
}

// The language the screens start in: the setting's, else the device culture's, else English.
void SelectStartLocale(Platform::StringTables& strings, const std::string& language, const std::string& culture) {
    if (!language.empty() && strings.SelectLocale(language)) {
        return;
    }
    if (!language.empty()) {
        Engine::Log::Warning("no screen texts in the language '" + language + "'; the device's culture decides");
    }
    // Reached with no language set, or with one that has no texts. A failure here is only logged,
    // so a missing language does not stop the start.
    if (!strings.SelectLocale(culture)) {
        Engine::Log::Info("no screen texts for the culture " + culture + "; the screens speak English");
    }
}

int RunLoop(Engine::Loop& loop, const Options& options, const std::vector<Driver::DriverCommand>& script) {
    if (options.script) {
        return Driver::Driver(std::cout).Run(script);
    }
    if (options.driverOnStdio) {
        return Driver::Driver(std::cout).Run(std::cin);
    }
    // Tests whether a count was given, not its value, so --frames 0 returns here instead of
    // entering the open-ended loop. A script or the stdio driver comes first, and the count then
    // goes unused.
    if (options.frames) {
        loop.RunFrames(static_cast<int>(*options.frames));
        return 0;
    }
    return loop.Run();
}

}  // namespace

void PrintHelp(const Options& options, std::ostream& out) {
    // Only the file is loaded, so the values listed are those from before environment variables
    // and --set change anything.
    const Engine::Settings settings(AssetsDirectory(options) / "settings.json");
    out << UsageText() << "\nSettings:\n" << settings.Describe();
}

int RunApplication(const Options& options) {
    using namespace Engine;
    const auto assets = AssetsDirectory(options);
    bool headless = options.headless;
    bool demo = false;
    if (!headless && !Sdl::Window::DisplayAvailable()) {
        headless = true;
        // Asked for nothing else, a machine without a display shows what the game does instead.
        demo = !options.script && !options.driverOnStdio && !options.frames;
        std::cout << (demo ? "torvane: no display found; running the demo headless"
                           : "torvane: no display found; running headless")
                  << std::endl;
    }
    // Stays empty for stdio, frame-count and plain runs. RunLoop tests options.script rather than
    // this list, so a script without commands still counts as a script.
    std::vector<Driver::DriverCommand> script;
    if (options.script) {
        script = ReadScript(*options.script);
    } else if (demo) {
        script = ReadScript(assets / Desktop::DemoRun::kScript);
    }

    Settings settings(assets / "settings.json");
    // Later sources win: the file, then the environment, then the --set assignments in
    // command-line order. Of two assignments to the same name, the second one holds.
    settings.ApplyEnvironment(environ);
    for (const auto& assignment : options.settings) {
        settings.SetAssignment(assignment);
    }

    const auto dataDirectory = options.dataDirectory.value_or(DefaultDataDirectory());
    AtomicFile::MakePrivateDirectory(dataDirectory);
    Device device(dataDirectory, settings.GetString("version"), Device::CultureFromEnvironment());
    PreferenceStore preferences(dataDirectory / "prefs.json");
    Sdl::InstallPictureDecoder();

    // Automation runs on the virtual clock, as fast as the machine allows; a window, a headless
    // run with nothing to drive it, or one that plays against a server on the wall clock keeps to
    // real time instead.
    const bool automated = options.script || options.driverOnStdio || options.frames || demo;
    std::unique_ptr<Clock> clock;
    // Virtual time needs all three: no window, something that drives the run, and
    // headless_real_time off. So --headless alone gets the real clock, while --headless --frames
    // 60 gets the virtual one.
    if (headless && automated && !settings.GetBool("headless_real_time")) {
        // A positive clock_start, in seconds, fixes where virtual time begins: 1000 becomes
        // 1,000,000,000 microseconds. Zero or less leaves the clock's own default.
        const std::int64_t start = settings.GetInt("clock_start");
        clock = start > 0 ? std::make_unique<VirtualClock>(VirtualClock::kDefaultFps, start * 1'000'000)
                          : std::make_unique<VirtualClock>();
    } else {
        clock = std::make_unique<RealClock>();
    }
    Loop loop(std::move(clock));
    loop.SetLockstep(settings.GetBool("lockstep"));
    // Kept to the end of the function because the seeding is scoped to this object, and made
    // before the dev server and scenes so that it covers them from the start.
    const auto repeatableDraws = SeedRandomDraws(settings.GetInt("random_seed"));
    std::unique_ptr<DevServer::DevServer> devServer;
    // A dev_origin that is already set wins over the embedded server. This step precedes the debug
    // check because starting the server fills in the origin that the check asks for.
    if (!options.noDevServer && settings.GetString("dev_origin").empty()) {
        devServer = StartEmbeddedDevServer(settings, loop.GetClock(), assets, dataDirectory);
        std::cout << "torvane: development game server at " << devServer->Origin() << std::endl;
    }
    if (settings.GetBool("debug") && settings.GetString("dev_origin").empty()) {
        throw SettingsError(
            "a development build talks to dev_origin, which is empty: give it (--set dev_origin=https://HOST:PORT), "
            "or let torvane start its own dev server (without --no-devserver)");
    }
    CurlWebClient web(loop);
    SceneManager scenes;
    SpriteLibrary sprites(assets);
    std::unique_ptr<AudioBackend> audioBackend;
    if (headless) {
        audioBackend = std::make_unique<NullAudioBackend>();
    } else {
        audioBackend = Sdl::OpenAudioBackend();
    }
    Audio audio(assets, std::move(audioBackend));
    UI::ViewLibrary views(assets / "ui");
    Sdl::Renderer renderer(assets, loop);
    Desktop::DesktopInput desktopInput([&renderer] { renderer.ToggleOverlay(); });
    std::unique_ptr<Sdl::Window> window;
    if (!headless) {
        window = std::make_unique<Sdl::Window>(loop, device, desktopInput, "Torvane");
        // The painter, like the overlay toggle above, captures the renderer by reference. The
        // renderer is declared earlier so that it outlives both the window and the input.
        window->SetFramePainter([&renderer](SDL_Surface& frame) { renderer.Render(frame); });
    }
    // Comes after the window because the desktop clipboard needs the SDL video that the window
    // starts.
    const PlatformServices services = InstallPlatformServices(headless);
    Platform::LocalIdentityService identity(dataDirectory / "identity-user.json");
    if (options.deepLink) {
        identity.ReceiveDeepLink(*options.deepLink);
    }
    Platform::LocalRewardedVideoSdk adverts(loop, Platform::LocalRewardedVideoSdk::OptionsFrom(settings));
    Platform::AssetStringTables strings(assets / "strings");
    SelectStartLocale(strings, settings.GetString("language"), device.Culture());
    const Localization::LocaleReload reloadOnLocaleChange(strings, scenes);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // The flag is looked at in the Input stage of a frame, so a signal takes effect when the loop
    // next runs one. The exit code is then 0.
    auto watchSignals = loop.AddHook(FrameStage::Input, [&loop] {
        if (gInterrupted) {
            loop.Quit(0);
        }
    });

    Init::Scenes::Register(scenes);
    Init::AppStarter::OnAppStart();
    bool firstSceneLoaded = false;
    // Subscribed before LoadScene so that the first load is not missed. The exchange yields false
    // for the first scene and true for later ones, so OnAppLoaded runs once even when a scene is
    // loaded again.
    auto appLoaded = scenes.OnSceneLoaded.Subscribe([&firstSceneLoaded](Scene&) {
        if (!std::exchange(firstSceneLoaded, true)) {
            Init::AppStarter::OnAppLoaded();
        }
    });
    scenes.LoadScene(Init::Scenes::FirstScene());
    // The code is stored rather than returned at once, so that waiting tasks are destroyed while
    // the loop, scenes and web client they may use still exist.
    const int exitCode =
        demo ? Desktop::DemoRun(dataDirectory / "demo", std::cout).Run(script) : RunLoop(loop, options, script);
    // Work still waiting (a configuration retry, a countdown) ends with the game.
    DestroyDetachedTasks();
    return exitCode;
}

}  // namespace Torvane::App
