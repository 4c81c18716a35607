/*
 * Writes the input to a scratch file, runs openssl on it through a shell and returns what it
 * printed, so a failed run gives its error text as the result.
 */
#include "tests/client/OpenSslCommand.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace Torvane::Testing {

std::string RunOpenSsl(const std::string& arguments, std::string_view input, const std::filesystem::path& scratch) {
    const auto file = scratch / "openssl-input";
    // The unnamed stream closes at the end of this statement, which puts the bytes in the file
    // before openssl opens it.
    std::ofstream(file, std::ios::binary) << input;
    const std::string command = "openssl " + arguments + " -in '" + file.string() + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) {
        throw std::runtime_error("cannot run " + command);
    }
    std::string output;
    std::array<char, 4096> buffer{};
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) {
        output.append(buffer.data(), read);
    }
    return output;
}

}  // namespace Torvane::Testing
