/*
 * Gives fuzz targets a per-process scratch directory, log control, a failing check and the client
 * services, each set up on first use. UseClientServices silences the log, then puts the device's
 * files in the scratch directory.
 */
#include "fuzz/FuzzSupport.h"

#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Settings.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

#include <unistd.h>
#include <string>
#include <system_error>

namespace Torvane::Fuzz {
namespace {

struct Scratch {
    Scratch() {
        const std::filesystem::path shm = "/dev/shm";
        std::error_code error;
        const auto base = std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
        path = base / ("torvane-fuzz-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left.
        std::filesystem::remove_all(path, error);
        std::filesystem::create_directories(path);
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

}  // namespace

void Quiet() {
    static const bool quiet = [] {
        Engine::Log::SetEnabled(std::getenv("FUZZ_LOG") != nullptr);
        return true;
    }();
    static_cast<void>(quiet);
}

void Require(bool holds, std::string_view what) {
    if (!holds) {
        std::cerr << "fuzz property broken: " << what << "\n";
        // Aborts instead of throwing, because a target may catch std::runtime_error around its
        // checks.
        std::abort();
    }
}

const std::filesystem::path& ScratchDirectory() {
    static const Scratch scratch;
    return scratch.path;
}

std::filesystem::path WriteScratchFile(const std::filesystem::path& name, std::string_view bytes) {
    const auto file = ScratchDirectory() / name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

void UseClientServices() {
    struct Services {
        Services() {
            // Written before the Device is made, so that the identifier is already there.
            std::ofstream(ScratchDirectory() / "device-id") << kDeviceId << "\n";
            device = std::make_unique<Engine::Device>(ScratchDirectory(), settings.GetString("version"), "en-US");
        }
        Engine::Settings settings{std::filesystem::path(TORVANE_ASSETS_DIR) / "settings.json"};
        Engine::Loop loop;
        std::unique_ptr<Engine::Device> device;
    };
    Quiet();
    // The scratch directory is first used no later than inside this constructor, so it is
    // destroyed after the services.
    static const Services services;
}

}  // namespace Torvane::Fuzz
