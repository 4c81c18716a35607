/*
 * Converts between the engine's standard Base64 and the unpadded URL form.
 */
#include "tests/support/UrlBase64.h"

#include "engine/core/Cipher.h"

#include <algorithm>

namespace Torvane::Testing {

std::string ToUrlBase64(std::string_view bytes) {
    std::string text = Engine::Cipher::Base64Encode(bytes);
    std::replace(text.begin(), text.end(), '+', '-');
    std::replace(text.begin(), text.end(), '/', '_');
    text.erase(text.find_last_not_of('=') + 1);
    return text;
}

std::string FromUrlBase64(std::string text) {
    std::replace(text.begin(), text.end(), '-', '+');
    std::replace(text.begin(), text.end(), '_', '/');
    // Restores the padding to a multiple of 4: 6 characters gain two '=', while 8 gain none
    // because of the outer remainder.
    text.append((4 - text.size() % 4) % 4, '=');
    return Engine::Cipher::Base64Decode(text);
}

}  // namespace Torvane::Testing
