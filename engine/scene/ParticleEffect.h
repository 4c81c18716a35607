#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

namespace Torvane::Engine {

// A burst of particles that plays for `duration` seconds of game time; the renderer draws it.
class ParticleEffect : public Component {
public:
    double duration = 1;

    // Starts again from the beginning when already playing, scattered anew.
    void Play();
    void Stop() { _playing = false; }
    bool IsPlaying() const;
    // Seconds of game time since the last Play.
    double Elapsed() const;
    // Where this play's particles fly: the same from frame to frame, drawn from the effects'
    // random stream at each Play.
    std::uint64_t ScatterSeed() const { return _scatterSeed; }

private:
    double _startedAt = 0;
    std::uint64_t _scatterSeed = 0;
    bool _playing = false;
};

}  // namespace Torvane::Engine
