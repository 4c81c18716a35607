#include "tools/artgen/Random.h"
#include "tools/artgen/sounds/SoundSpec.h"
#include "tools/artgen/synth/Synth.h"

#include <algorithm>
#include <cmath>

namespace Torvane::ArtGen {
namespace {

// Effects are short and punchy, at full rate so their highs stay crisp.
constexpr int kEffectRate = 44100;
constexpr float kEffectPeak = 0.9f;

// Runs `voice` once per sample for `seconds`; it gets the time and keeps its own state.
template <typename Voice>
Sound Render(float seconds, Voice voice) {
    Sound sound{kEffectRate, {}};
    const auto count = static_cast<std::size_t>(seconds * kEffectRate);
    sound.samples.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        sound.samples.push_back(voice(static_cast<float>(i) / kEffectRate));
    }
    // Short ramps at both ends: a sound that starts or stops off zero clicks.
    const std::size_t fadeIn = std::min(count, static_cast<std::size_t>(0.002f * kEffectRate));
    const std::size_t fadeOut = std::min(count, static_cast<std::size_t>(0.008f * kEffectRate));
    for (std::size_t i = 0; i < fadeIn; ++i) {
        sound.samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        sound.samples[count - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
    }
    Normalize(sound, kEffectPeak);
    return sound;
}

// A tone whose frequency glides; the phase is carried so the glide has no clicks.
class Glide {
public:
    float Advance(double frequency) {
        const double phase = _phase;
        _phase += frequency / kEffectRate;
        return static_cast<float>(phase);
    }
    double Phase() const { return _phase; }

private:
    double _phase = 0;
};

Sound ButtonOk() {
    LowPass smooth(6000, kEffectRate);
    Glide tone;
    return Render(0.14f, [&](float t) {
        const double frequency = t < 0.045f ? 880 : 1320;
        const float start = t < 0.045f ? 0 : 0.045f;
        const float level = Decay(t - start, t < 0.045f ? 0.09f : 0.1f) * std::min(1.0f, (t - start) * 400);
        return smooth.Process(Square(tone.Advance(frequency), 0.25f) * level);
    });
}

Sound IconPop() {
    Glide tone;
    return Render(0.09f, [&](float t) {
        const double frequency = 500 + 1400 * t / 0.09f;
        return Sine(tone.Advance(frequency)) * Decay(t, 0.08f) * std::min(1.0f, t * 2000);
    });
}

Sound Play() {
    // A rising arpeggio over a whoosh: off we go.
    constexpr int kNotes[] = {72, 76, 79, 84, 88};
    Random random("play");
    LowPass smooth(5000, kEffectRate);
    HighPass air(800, kEffectRate);
    Glide tone;
    return Render(0.62f, [&](float t) {
        const int step = std::min(4, static_cast<int>(t / 0.075f));
        const float noteStart = static_cast<float>(step) * 0.075f;
        const float length = step == 4 ? 0.3f : 0.075f;
        const float level = Decay(t - noteStart, length + 0.05f);
        const float lead = Square(tone.Advance(NoteFrequency(kNotes[step])), 0.3f) * level * 0.6f;
        const float whoosh = air.Process(random.Uniform(-1, 1)) * std::sin(3.14159f * std::min(t / 0.5f, 1.0f)) * 0.25f;
        return smooth.Process(lead + whoosh);
    });
}

Sound Chest() {
    // The lid creaks open, then treasure sparkles.
    constexpr int kSparkle[] = {96, 91, 100, 93, 98, 103};
    LowPass creakFilter(1200, kEffectRate);
    Glide creak;
    return Render(1.1f, [&](float t) {
        float sample = 0;
        if (t < 0.3f) {
            const double wobble = 140 + 40 * std::sin(2 * 3.14159 * 18 * t);
            sample += creakFilter.Process(Saw(creak.Advance(wobble))) * 0.5f * std::sin(3.14159f * t / 0.3f);
        }
        for (int i = 0; i < 6; ++i) {
            const float start = 0.25f + static_cast<float>(i) * 0.08f;
            if (t >= start) {
                const double phase = NoteFrequency(kSparkle[i]) * (t - start);
                sample += (Sine(phase) + 0.3f * Sine(phase * 2.01)) * Decay(t - start, 0.45f) * 0.35f;
            }
        }
        return sample;
    });
}

Sound Card() {
    // A card flipped into view: a swept whoosh and a shimmer.
    Random random("card");
    LowPass sweep(400, kEffectRate);
    return Render(0.55f, [&](float t) {
        sweep.SetCutoff(400 + 5000 * std::min(t / 0.25f, 1.0f));
        const float whoosh = sweep.Process(random.Uniform(-1, 1)) * std::sin(3.14159f * std::min(t / 0.3f, 1.0f));
        float shimmer = 0;
        if (t > 0.15f) {
            const float u = t - 0.15f;
            shimmer = (Sine(1568 * u) + Sine(2093 * u)) * 0.6f * Decay(u, 0.4f) * (0.7f + 0.3f * Sine(12 * u));
        }
        return whoosh * 0.8f + shimmer;
    });
}

Sound Coin() {
    // Two quick notes, the second ringing: the sound of a coin in every arcade.
    LowPass smooth(7000, kEffectRate);
    Glide tone;
    return Render(0.4f, [&](float t) {
        const bool second = t >= 0.06f;
        const double frequency = NoteFrequency(second ? 88 : 83);
        const float level = second ? Decay(t - 0.06f, 0.34f) : 1.0f;
        return smooth.Process(Square(tone.Advance(frequency), 0.5f) * level * 0.6f);
    });
}

Sound Shot() {
    // A crack of noise over a falling thump.
    Random random("shot");
    LowPass crack(9000, kEffectRate);
    Glide thump;
    return Render(0.16f, [&](float t) {
        crack.SetCutoff(9000 * Decay(t, 0.08f) + 500);
        const float noise = crack.Process(random.Uniform(-1, 1)) * Decay(t, 0.07f);
        const float body = Sine(thump.Advance(60 + 140 * Decay(t, 0.05f))) * Decay(t, 0.12f);
        return noise * 0.7f + body * 0.8f;
    });
}

Sound Dead() {
    // A long fall in pitch with a wobble, under a dull boom.
    Random random("dead");
    LowPass smooth(3000, kEffectRate);
    LowPass boomFilter(300, kEffectRate);
    Glide tone;
    return Render(1.0f, [&](float t) {
        const double frequency = 620 * std::pow(0.1, t / 0.8) * (1 + 0.03 * std::sin(2 * 3.14159 * 9 * t));
        const float fall = Square(tone.Advance(frequency), 0.4f) * (t < 0.85f ? 1.0f : (1.0f - t) / 0.15f) * 0.45f;
        const float boom = boomFilter.Process(random.Uniform(-1, 1)) * Decay(t, 0.6f) * 2.5f;
        return smooth.Process(fall) + boom;
    });
}

Sound BarrelHit() {
    // A short knock on wood.
    Random random("barrel-hit");
    LowPass knock(1800, kEffectRate);
    Glide body;
    return Render(0.13f, [&](float t) {
        const float click = knock.Process(random.Uniform(-1, 1)) * Decay(t, 0.02f);
        const float tone = Sine(body.Advance(90 + 110 * Decay(t, 0.04f))) * Decay(t, 0.1f);
        return click * 0.9f + tone;
    });
}

Sound BarrelBroken() {
    // Staves giving way: a thump and a few cracks of splintering wood.
    Random random("barrel-broken");
    LowPass splinter(2500, kEffectRate);
    HighPass crackle(600, kEffectRate);
    Glide body;
    constexpr float kCracks[] = {0, 0.045f, 0.11f, 0.19f};
    return Render(0.55f, [&](float t) {
        float cracks = 0;
        for (const float start : kCracks) {
            cracks += Decay(t - start, 0.09f);
        }
        const float noise = random.Uniform(-1, 1);
        const float wood = crackle.Process(splinter.Process(noise)) * cracks;
        const float thump = Sine(body.Advance(55 + 90 * Decay(t, 0.06f))) * Decay(t, 0.25f);
        return wood * 1.4f + thump;
    });
}

}  // namespace

std::vector<SoundSpec> EffectSounds() {
    return {
        {"btn-ok", ButtonOk},
        {"icon", IconPop},
        {"play", Play},
        {"chest", Chest},
        {"card", Card},
        {"coin", Coin},
        {"shot", Shot},
        {"dead", Dead},
        {"barrel-hit", BarrelHit},
        {"barrel-broken", BarrelBroken},
    };
}

}  // namespace Torvane::ArtGen
