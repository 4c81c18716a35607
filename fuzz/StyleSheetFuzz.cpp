/*
 * Parses the input as a style sheet; an exception would escape, since nothing here catches one.
 */
#include "engine/ui/StyleParser.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Torvane::Fuzz::Quiet();
    Torvane::Engine::UI::StyleParser::ParseSheet(Torvane::Fuzz::AsText(data, size), "fuzz.css");
    return 0;
}
