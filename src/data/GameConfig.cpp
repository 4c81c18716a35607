/*
 * Reads the debug setting once and answers later calls from the cached value.
 */
#include "src/data/GameConfig.h"

#include "engine/core/Settings.h"

namespace Torvane::Data {

bool GameConfig::IsDebug() {
    if (!_isDebug) {
        _isDebug = Engine::Settings::Current().GetBool("debug");
    }
    return *_isDebug;
}

}  // namespace Torvane::Data
