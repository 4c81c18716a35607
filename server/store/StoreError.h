#pragma once

#include <stdexcept>

namespace Torvane::DevServer {

// The store could not do what it was asked; the text names the step and SQLite's reason.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Torvane::DevServer
