#pragma once

#include <stdexcept>

namespace Torvane::Engine {

// A command line a program cannot run with; the text says what was wrong, and the program prints
// it with its usage.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Torvane::Engine
