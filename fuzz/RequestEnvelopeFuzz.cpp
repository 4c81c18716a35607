#include "server/http/Envelope.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Torvane::DevServer::Envelope envelope("Tv9kQ");
    try {
        envelope.Open(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const Torvane::DevServer::EnvelopeError&) {
        // A refusal is the answer to a body it cannot read.
    }
    return 0;
}
