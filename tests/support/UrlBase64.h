#pragma once

#include <string>
#include <string_view>

namespace Torvane::Testing {

// JSON Web Tokens write their parts in Base64 with the URL alphabet and no padding. Written here
// apart from the dev server's own, so tests can forge and read tokens independently of it.
std::string ToUrlBase64(std::string_view bytes);
std::string FromUrlBase64(std::string text);

}  // namespace Torvane::Testing
