/*
 * Keeps one process-wide decoder behind a mutex and passes picture bytes to it.
 */
#include "engine/core/Picture.h"

#include <mutex>
#include <stdexcept>

namespace Torvane::Engine {
namespace {

std::mutex gMutex;
PictureDecoder::Function gDecoder;

}  // namespace

void PictureDecoder::Install(Function decoder) {
    std::lock_guard lock(gMutex);
    gDecoder = std::move(decoder);
}

Picture PictureDecoder::Decode(std::string_view bytes) {
    Function decoder;
    {
        // Only the copy is made under the lock: decoding doesn't hold up other callers, and a
        // decoder may itself call Install without deadlock.
        std::lock_guard lock(gMutex);
        decoder = gDecoder;
    }
    if (!decoder) {
        throw std::runtime_error("no picture decoder is installed; the backend installs one at start");
    }
    return decoder(bytes);
}

}  // namespace Torvane::Engine
