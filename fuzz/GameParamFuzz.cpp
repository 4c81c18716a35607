#include "fuzz/FuzzSupport.h"
#include "src/model/FormatError.h"
#include "src/model/GameParam.h"
#include "src/model/RandomSource.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

// The parameters are read, then asked what a game asks of them, at levels a long game reaches.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Torvane::Model::GameParam;
    try {
        const GameParam param = GameParam::FromJsonText(Torvane::Fuzz::AsText(data, size));
        Torvane::Model::RandomSource random(17);
        for (const std::int32_t level : {0, 1, 12, 1000, 2'000'000'000}) {
            param.GetBarrelSpawnInterval(level);
            param.GetBarrelSpeed(level);
            param.GetBarrelHealth(level);
            param.GetBarrelReward(level, random);
        }
    } catch (const Torvane::Model::FormatError&) {
        // Parameters that cannot be read are refused, naming the member.
    } catch (const std::runtime_error&) {
        // A reward table of negative total weight cannot be drawn from.
    }
    return 0;
}
