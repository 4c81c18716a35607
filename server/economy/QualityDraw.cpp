/*
 * Turns a list of weights into random picks. The constructor sums the weights, Below gives an even
 * number under that sum, and Next walks the weights to see which one the number landed in. With a
 * seed the numbers come from one Mersenne Twister whose state moves on with each draw, so the
 * order of calls decides the results.
 */
#include "server/economy/QualityDraw.h"

#include "server/Crypto.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace Torvane::DevServer {

QualityDraw::QualityDraw(std::vector<int> weights, std::optional<std::uint64_t> seed) : _weights(std::move(weights)) {
    for (const int weight : _weights) {
        _total += static_cast<std::uint64_t>(weight);
    }
    if (_total == 0) {
        throw std::invalid_argument("a quality draw needs a weight above 0");
    }
    if (seed) {
        _seeded.emplace(*seed);
    }
}

int QualityDraw::Next() {
    std::uint64_t pick = Below(_total);
    // With weights 70, 25 and 5, a pick of 80 passes the first, leaving 10, and lands in the
    // second, as 10 < 25: quality 2. A weight of 0 can't be picked.
    for (std::size_t i = 0; i < _weights.size(); ++i) {
        const auto weight = static_cast<std::uint64_t>(_weights[i]);
        if (pick < weight) {
            return static_cast<int>(i) + 1;
        }
        pick -= weight;
    }
    throw std::logic_error("a quality draw fell outside its weights");
}

std::uint64_t QualityDraw::Below(std::uint64_t bound) {
    // Numbers at or above the largest multiple of `bound` are drawn again, so each is equally likely.
    constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
    // For a bound of 100, kMost ends in 615 and the limit in 600, so the top 16 numbers are drawn
    // again. The bound must not be 0, which the constructor's check of the total ensures.
    const std::uint64_t limit = kMost - kMost % bound;
    while (true) {
        std::uint64_t number = 0;
        if (_seeded) {
            number = (*_seeded)();
        } else {
            const std::string bytes = Crypto::RandomBytes(sizeof number);
            std::memcpy(&number, bytes.data(), sizeof number);
        }
        if (number < limit) {
            return number % bound;
        }
    }
}

}  // namespace Torvane::DevServer
