#pragma once

#include "src/model/FormatError.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Torvane::Testing {

// What building a `Record` from `json` is refused with: the FormatError's message, or "no error".
template <class Record>
std::string ErrorOf(const nlohmann::ordered_json& json) {
    try {
        Record{json};
    } catch (const Model::FormatError& error) {
        return error.what();
    }
    return "no error";
}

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
