// Runs a fuzz target's entry point over files, as libFuzzer would, under the normal build: every
// file of each directory given (the seed corpus first, which must hold some; then the past crash
// files, if any). A file that crashes a reader stops the run with the sanitizer's report.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::is_directory(directory)) {
        return files;
    }
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

void Replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " CORPUS_DIR [MORE_DIRS...]\n";
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        const auto files = FilesIn(argv[i]);
        if (i == 1 && files.empty()) {
            std::cerr << "the seed corpus " << argv[i] << " holds no files\n";
            return 1;
        }
        for (const auto& file : files) {
            Replay(file);
        }
        std::cout << argv[i] << ": " << files.size() << " files replayed\n";
    }
    return 0;
}
