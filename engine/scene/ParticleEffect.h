#pragma once

#include "engine/scene/Component.h"

namespace Torvane::Engine {

// A burst of particles that plays for `duration` seconds of game time; the renderer draws it.
class ParticleEffect : public Component {
public:
    double duration = 1;

    // Starts again from the beginning when already playing.
    void Play();
    void Stop() { _playing = false; }
    bool IsPlaying() const;
    // Seconds of game time since the last Play.
    double Elapsed() const;

private:
    double _startedAt = 0;
    bool _playing = false;
};

}  // namespace Torvane::Engine
