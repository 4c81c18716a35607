#include "fuzz/FuzzSupport.h"
#include "server/http/Envelope.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Torvane::DevServer::Envelope envelope("Tv9kQ");
    try {
        envelope.Open(Torvane::Fuzz::AsText(data, size));
    } catch (const Torvane::DevServer::EnvelopeError&) {
        // A refusal is the answer to a body it cannot read.
    }
    return 0;
}
