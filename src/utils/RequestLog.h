#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace Torvane::Utils {

// One finished server request, as the automation driver lists it.
struct RequestRecord {
    std::string path;
    // 0 when no reply arrived.
    long status = 0;
    // The result's "error": 0 on success, -1 for a transport failure, else the server's code.
    int errorCode = 0;
    // Real engine seconds from sending to the result, retries included.
    double durationSeconds = 0;
    // The plain request parameters, tokens masked.
    nlohmann::ordered_json parameters;
};

// The most recent server requests, oldest first.
class RequestLog {
public:
    static constexpr std::size_t kCapacity = 200;

    void Add(RequestRecord record);
    // At most `count` of the latest records, oldest first.
    std::vector<RequestRecord> Last(std::size_t count) const;
    void Clear() { _records.clear(); }

private:
    std::deque<RequestRecord> _records;
};

}  // namespace Torvane::Utils
