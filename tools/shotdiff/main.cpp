// torvane-shotdiff: compares the screenshots kept in one directory with fresh ones of the same
// names in another, so that a gallery of screens cannot go stale unnoticed.

#include "engine/core/FileBytes.h"
#include "engine/core/NumberText.h"
#include "engine/sdl/SdlPictureDecoder.h"
#include "tools/shotdiff/ShotComparison.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace Torvane;

constexpr const char* kUsage =
    "usage: torvane-shotdiff [--allow NAME=PERCENT]... KEPT_DIRECTORY FRESH_DIRECTORY\n"
    "Compares every PNG of KEPT_DIRECTORY with the file of the same name in FRESH_DIRECTORY: each\n"
    "must exist, have the same size and change at most 0.5 % of its pixels (PERCENT for NAME, for\n"
    "a screen that shows what the server draws at random). Exit 0 when all match, 1 otherwise.\n";

// Holds for each name that has no --allow of its own.
constexpr double kDefaultAllowedPercent = 0.5;

// An unreadable file throws, which ends the whole run with exit code 2 instead of counting as one
// failed screenshot.
Engine::Picture ReadPicture(const std::filesystem::path& path) {
    const auto png = Engine::ReadFileBytes(path);
    if (!png) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return Engine::Sdl::DecodePicture(*png);
}

// Looks only at the directory itself, not below it, and matches the extension exactly, so "a.PNG"
// is passed over. The names are sorted because directory order is unspecified and main searches
// the list by halves.
std::vector<std::string> PngNames(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// "NAME=PERCENT" of --allow.
std::pair<std::string, double> ParseAllowance(const std::string& text) {
    const auto equals = text.find('=');
    // -1 stands for "no usable number", so a missing '=', text that doesn't parse and a negative
    // percent all fail the one check below. "title.png=2.5" gives "title.png" and 2.5; "=2.5" is
    // refused for its empty name.
    double percent = -1;
    if (equals != std::string::npos) {
        percent = Engine::ParseNumber<double>(std::string_view(text).substr(equals + 1)).value_or(-1);
    }
    if (equals == std::string::npos || equals == 0 || percent < 0 || percent > 100) {
        throw std::invalid_argument("--allow takes NAME=PERCENT with a percent from 0 to 100, not '" + text + "'");
    }
    return {text.substr(0, equals), percent};
}

}  // namespace

int main(int argc, char** argv) {
    try {
        std::map<std::string, double> allowed;
        std::vector<std::filesystem::path> directories;
        for (int i = 1; i < argc; ++i) {
            const std::string argument = argv[i];
            // An --allow with nothing after it falls through to the next branch and shows the
            // usage.
            if (argument == "--allow" && i + 1 < argc) {
                // insert leaves an existing entry alone, so the first allowance for a name counts.
                allowed.insert(ParseAllowance(argv[++i]));
            } else if (argument.starts_with("--")) {
                std::cerr << kUsage;
                return 2;
            } else {
                directories.emplace_back(argument);
            }
        }
        if (directories.size() != 2) {
            std::cerr << kUsage;
            return 2;
        }
        const auto& kept = directories[0];
        const auto& fresh = directories[1];
        const auto names = PngNames(kept);
        // Without this, two empty directories would pass with nothing compared.
        if (names.empty()) {
            std::cerr << "torvane-shotdiff: " << kept.string() << " keeps no PNG\n";
            return 1;
        }
        int failures = 0;
        for (const auto& name : names) {
            // Checked before reading, since ReadPicture would throw and the remaining names would
            // go uncompared.
            if (!std::filesystem::is_regular_file(fresh / name)) {
                std::cout << name << ": no fresh screenshot in " << fresh.string() << "\n";
                ++failures;
                continue;
            }
            const auto keptPicture = ReadPicture(kept / name);
            const auto freshPicture = ReadPicture(fresh / name);
            const auto difference = ShotDiff::Compare(keptPicture, freshPicture);
            const auto allowance = allowed.find(name);
            const double limit = allowance == allowed.end() ? kDefaultAllowedPercent : allowance->second;
            // The size is tested apart from the share because pictures of different sizes report
            // 100 %, which an allowance of 100 would let through. At the default limit a 1080x1920
            // screen has 2,073,600 pixels: 10,000 changed are 0.48 % and match, 11,000 are 0.53 %
            // and fail.
            const bool matches = difference.sameSize && difference.changedShare * 100.0 <= limit;
            std::cout << name << ": " << ShotDiff::Describe(difference, keptPicture, freshPicture)
                      << (matches ? "" : " (more than allowed)") << "\n";
            failures += matches ? 0 : 1;
        }
        // The loop above sees only the kept names, so this pass finds new screens that have no
        // kept picture yet; each counts as a failure.
        for (const auto& name : PngNames(fresh)) {
            if (!std::binary_search(names.begin(), names.end(), name)) {
                std::cout << name << ": a fresh screenshot that " << kept.string() << " does not keep\n";
                ++failures;
            }
        }
        std::cout << (failures == 0 ? "every screenshot matches\n"
                                    : std::to_string(failures) + " screenshot(s) differ from what is kept\n");
        return failures == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        // Bad allowances and unreadable files or directories end here with 2, which keeps 1 for a
        // comparison that didn't hold.
        std::cerr << "torvane-shotdiff: " << error.what() << "\n";
        return 2;
    }
}
