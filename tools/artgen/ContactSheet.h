#pragma once

#include "engine/core/Picture.h"

#include <vector>

namespace Torvane::ArtGen {

// Every sprite shrunk into one grid on a checkerboard, to judge the set together.
class ContactSheet {
public:
    static Engine::Picture Make(const std::vector<Engine::Picture>& sprites);
};

}  // namespace Torvane::ArtGen
