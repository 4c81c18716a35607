// torvane-artgen: draws every sprite and synthesises every sound of the game into an assets
// directory. The same program always writes the same bytes.

#include "engine/core/FileBytes.h"
#include "engine/sdl/SdlPictureDecoder.h"
#include "tools/artgen/ArtFile.h"
#include "tools/artgen/ContactSheet.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>
#include <iostream>
#include <mutex>
#include <set>
#include <thread>

namespace {

using Torvane::ArtGen::ArtFile;

constexpr const char* kUsage =
    "usage: torvane-artgen [--only KEY]... [--contact-sheet FILE] ASSETS_DIRECTORY\n"
    "Writes sprites/KEY.png and sounds/KEY.wav under ASSETS_DIRECTORY; --only limits it to the\n"
    "keys given, --contact-sheet also writes every sprite shrunk into one picture.\n";

// Workers share one counter rather than fixed slices, so a slow picture holds up one thread while
// the others keep taking files. Files finish in no fixed order, so no file may depend on another
// having been written.
void WriteAll(const std::vector<ArtFile>& files, const std::filesystem::path& assets) {
    std::atomic<std::size_t> next = 0;
    std::exception_ptr failure;
    std::mutex failureMutex;
    std::vector<std::jthread> workers;
    // hardware_concurrency may return 0 when the number is unknown; without the floor of 1 no
    // worker would start and nothing would be written.
    const unsigned count = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < count; ++i) {
        workers.emplace_back([&] {
            // The atomic next++ gives each index to just one worker. The first index at or past
            // files.size() ends that worker's loop.
            for (std::size_t index = next++; index < files.size(); index = next++) {
                // An exception leaving a thread's function would end the whole program, so it is
                // kept here and the worker goes on to its next file.
                try {
                    files[index].WriteInto(assets);
                } catch (...) {
                    // When several files fail, the last one stored is the one reported.
                    std::lock_guard lock(failureMutex);
                    failure = std::current_exception();
                }
            }
        });
    }
    // Destroying a jthread joins it, so after this line no worker can still touch failure and it
    // is read without the lock.
    workers.clear();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// Reads the sprites back from disk, so it must run after WriteAll. With --only, the sheet holds
// just the chosen sprites.
void WriteContactSheet(const std::vector<ArtFile>& files, const std::filesystem::path& assets,
                       const std::filesystem::path& sheetPath) {
    std::vector<Torvane::Engine::Picture> sprites;
    for (const ArtFile& file : files) {
        if (file.path.extension() == ".png") {
            sprites.push_back(
                Torvane::Engine::Sdl::DecodePicture(Torvane::Engine::ReadFileBytes(assets / file.path).value_or("")));
        }
    }
    const std::string png = Torvane::Engine::Sdl::EncodePng(Torvane::ArtGen::ContactSheet::Make(sprites));
    std::ofstream(sheetPath, std::ios::binary).write(png.data(), static_cast<std::streamsize>(png.size()));
}

}  // namespace

int main(int argc, char** argv) {
    std::set<std::string> only;
    std::filesystem::path sheet;
    std::filesystem::path assets;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // An option given last, without its value, fails the i + 1 test, falls through to the "-"
        // branch and prints the usage.
        if (argument == "--only" && i + 1 < argc) {
            only.insert(argv[++i]);
        } else if (argument == "--contact-sheet" && i + 1 < argc) {
            sheet = argv[++i];
        } else if (argument.starts_with("-") || !assets.empty()) {
            std::cerr << kUsage;
            return 2;
        } else {
            assets = argument;
        }
    }
    if (assets.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    std::vector<ArtFile> files = ArtFile::All();
    if (!only.empty()) {
        // Keys that match a file are then struck from the set, so what remains is unknown. A wrong
        // key stops the run here, before anything is written.
        std::erase_if(files, [&](const ArtFile& file) { return !only.contains(file.key); });
        for (const ArtFile& file : files) {
            only.erase(file.key);
        }
        if (!only.empty()) {
            std::cerr << "torvane-artgen: no sprite or sound has the key " << *only.begin() << "\n";
            return 2;
        }
    }
    try {
        WriteAll(files, assets);
        if (!sheet.empty()) {
            WriteContactSheet(files, assets, sheet);
        }
    } catch (const std::exception& error) {
        std::cerr << "torvane-artgen: " << error.what() << "\n";
        return 1;
    }
    std::cout << "torvane-artgen: wrote " << files.size() << " files under " << assets.string() << "\n";
    return 0;
}
