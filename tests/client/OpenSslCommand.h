#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Torvane::Testing {

// The openssl command line as an independent implementation of the client's ciphers.
// Gives what `openssl ARGUMENTS -in FILE` writes for `input` (standard error included).
std::string RunOpenSsl(const std::string& arguments, std::string_view input, const std::filesystem::path& scratch);

}  // namespace Torvane::Testing
