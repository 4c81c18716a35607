#include "app/driver/DriverCommand.h"
#include "app/driver/DriverSyntaxError.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        Torvane::App::Driver::ParseScript(Torvane::Fuzz::AsText(data, size));
    } catch (const Torvane::App::Driver::DriverSyntaxError&) {
        // A malformed script is refused with the line it stopped at.
    }
    return 0;
}
