/*
 * Makes a uniquely named directory and removes it on destruction.
 */
#include "tests/support/TemporaryDirectory.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Torvane::Testing {

TemporaryDirectory::TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "torvane-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` then holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory from " + pattern);
    }
    _path = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    // Removal errors are dropped, as a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace Torvane::Testing
