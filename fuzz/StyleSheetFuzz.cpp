#include "engine/core/Log.h"
#include "engine/ui/StyleParser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Torvane::Engine::Log::SetEnabled(false);
        return true;
    }();
    static_cast<void>(quiet);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Torvane::Engine::UI::StyleParser::ParseSheet(text, "fuzz.css");
    return 0;
}
