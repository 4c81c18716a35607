#pragma once

#include <stdexcept>

namespace Torvane::App::Driver {

// A driver line that cannot be understood; the text says what was expected.
class DriverSyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Torvane::App::Driver
