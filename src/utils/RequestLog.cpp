/*
 * Keeps a bounded history in a deque: records enter at the back and, past capacity, leave at the
 * front.
 */
#include "src/utils/RequestLog.h"

namespace Torvane::Utils {

void RequestLog::Add(RequestRecord record) {
    _records.push_back(std::move(record));
    if (_records.size() > kCapacity) {
        _records.pop_front();
    }
}

std::vector<RequestRecord> RequestLog::Last(std::size_t count) const {
    // Comparing first keeps the unsigned subtraction from wrapping when more records are asked for
    // than are held.
    const std::size_t first = _records.size() > count ? _records.size() - count : 0;
    return {_records.begin() + static_cast<std::ptrdiff_t>(first), _records.end()};
}

}  // namespace Torvane::Utils
