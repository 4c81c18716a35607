#include "app/Application.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Clock.h"
#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Settings.h"
#include "engine/sdl/SdlPictureDecoder.h"
#include "engine/sdl/Window.h"
#include "server/DevServer.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <iostream>
#include <memory>

namespace Torvane::App {
namespace {

std::atomic<bool> gInterrupted{false};

void OnSignal(int) { gInterrupted = true; }

std::filesystem::path AssetsDirectory(const Options& options) {
    return options.assetsDirectory.value_or(TORVANE_ASSETS_DIR);
}

// The development game server inside this process, on a free loopback port, sharing the engine's
// clock; the client's settings are pointed at it.
std::unique_ptr<DevServer::DevServer> StartEmbeddedDevServer(Engine::Settings& settings, const Engine::Clock& clock,
                                                             const std::filesystem::path& assets,
                                                             const std::filesystem::path& dataDirectory) {
    DevServer::DevServer::Options options;
    options.dataDirectory = dataDirectory / "devserver";
    options.requestKey = settings.GetString("request_key");
    options.settingsFile = assets / "devserver" / "settings.json";
    options.clock = [&clock] { return clock.UnixMicros(); };
    auto server = std::make_unique<DevServer::DevServer>(std::move(options));
    server->Start();
    settings.Set("dev_origin", server->Origin());
    settings.Set("ca_file", server->CaFile().string());
    return server;
}

}  // namespace

void PrintHelp(const Options& options, std::ostream& out) {
    const Engine::Settings settings(AssetsDirectory(options) / "settings.json");
    out << UsageText() << "\nSettings:\n" << settings.Describe();
}

int RunApplication(const Options& options) {
    using namespace Engine;
    Settings settings(AssetsDirectory(options) / "settings.json");
    settings.ApplyEnvironment(environ);
    for (const auto& assignment : options.settings) {
        settings.SetAssignment(assignment);
    }

    const auto dataDirectory = options.dataDirectory.value_or(DefaultDataDirectory());
    AtomicFile::MakePrivateDirectory(dataDirectory);
    Device device(dataDirectory, settings.GetString("version"), Device::CultureFromEnvironment());
    PreferenceStore preferences(dataDirectory / "prefs.json");
    Sdl::InstallPictureDecoder();

    bool headless = options.headless;
    if (!headless && !Sdl::Window::DisplayAvailable()) {
        std::cout << "torvane: no display found; running headless" << std::endl;
        headless = true;
    }
    std::unique_ptr<Clock> clock;
    if (headless) {
        clock = std::make_unique<VirtualClock>();
    } else {
        clock = std::make_unique<RealClock>();
    }
    Loop loop(std::move(clock));
    std::unique_ptr<DevServer::DevServer> devServer;
    if (!options.noDevServer && settings.GetString("dev_origin").empty()) {
        devServer = StartEmbeddedDevServer(settings, loop.GetClock(), AssetsDirectory(options), dataDirectory);
        std::cout << "torvane: development game server at " << devServer->Origin() << std::endl;
    }
    std::unique_ptr<Sdl::Window> window;
    if (!headless) {
        window = std::make_unique<Sdl::Window>(loop, device, "Torvane");
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    auto watchSignals = loop.AddHook(FrameStage::Input, [&loop] {
        if (gInterrupted) {
            loop.Quit(0);
        }
    });

    Log::Info("torvane started");
    if (options.frames) {
        loop.RunFrames(static_cast<int>(*options.frames));
        return 0;
    }
    return loop.Run();
}

}  // namespace Torvane::App
