#pragma once

#include "src/model/FormatError.h"

#include <string>

namespace Torvane::Testing {

// The message of the format error a finished task ended with, or "no format error".
template <class Task>
std::string FormatErrorOf(Task&& task) {
    try {
        task.Result();
    } catch (const Model::FormatError& error) {
        return error.what();
    }
    return "no format error";
}

}  // namespace Torvane::Testing
