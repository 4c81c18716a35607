/*
 * Derives elapsed time and the playing state from the game time noted at Play, so a play runs out
 * without any per-frame update.
 */
#include "engine/scene/ParticleEffect.h"

#include "engine/core/Loop.h"
#include "engine/scene/Random.h"

namespace Torvane::Engine {

void ParticleEffect::Play() {
    _startedAt = Loop::Current().GetTime().GameTime();
    _scatterSeed = Random::EffectSeed();
    _playing = true;
}

double ParticleEffect::Elapsed() const { return Loop::Current().GetTime().GameTime() - _startedAt; }

bool ParticleEffect::IsPlaying() const { return _playing && !Time::Reached(Elapsed(), duration); }

}  // namespace Torvane::Engine
