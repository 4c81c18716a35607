#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

// What the fuzz targets share.
namespace Torvane::Fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Switches the engine's log off once: a reader refuses millions of inputs, each with a line.
// With FUZZ_LOG set it stays on, to see what a corpus reaches.
void Quiet();

// Stops the run, as a crash the fuzzer keeps, when a property a target checks does not hold: a
// differential target's two readers disagree, or what one writes does not read back.
void Require(bool holds, std::string_view what);

// A fresh directory of the process's own, removed when it exits: under /dev/shm where there is
// one, so the files a target writes (and a store's syncs) stay in memory.
const std::filesystem::path& ScratchDirectory();

// Writes `bytes` as the file `name` of the scratch directory, replacing it, for a target of a
// reader of files; its path.
std::filesystem::path WriteScratchFile(const std::filesystem::path& name, std::string_view bytes);

// The client's process-wide services, made once: the shipped build settings, a device with a
// fixed identifier (kDeviceId) in the scratch directory, and a loop on a virtual clock.
inline constexpr const char* kDeviceId = "3b241101-e2bb-4255-8caf-4136c566a962";
void UseClientServices();

}  // namespace Torvane::Fuzz
