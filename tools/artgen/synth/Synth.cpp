/*
 * Waveform, pitch and fade formulas that keep no state, plus a one-pole filter that carries its
 * state from sample to sample and a peak scaler.
 */
#include "tools/artgen/synth/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Torvane::ArtGen {
namespace {

// Floor rounds down, so a negative phase also lands within the cycle: -0.25 gives 0.75.
double Fraction(double phase) { return phase - std::floor(phase); }

}  // namespace

float Sine(double phase) { return static_cast<float>(std::sin(2 * std::numbers::pi * Fraction(phase))); }

float Square(double phase, float duty) { return Fraction(phase) < duty ? 1.0f : -1.0f; }

float Saw(double phase) { return static_cast<float>(2 * Fraction(phase) - 1); }

float Triangle(double phase) { return static_cast<float>(1 - 4 * std::abs(Fraction(phase) - 0.5)); }

double NoteFrequency(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

float Envelope::At(float time, float length) const {
    if (time < 0) {
        return 0;
    }
    const auto held = [this](float t) {
        if (t < attack) {
            return t / attack;
        }
        if (t < attack + decay) {
            return 1 - (1 - sustain) * (t - attack) / decay;
        }
        return sustain;
    };
    // The release starts from the level reached at `length`, not from `sustain`: with the
    // defaults, a note of 0.0025 s is cut halfway up its attack and fades from 0.5.
    if (time < length) {
        return held(time);
    }
    const float released = (time - length) / release;
    return released >= 1 ? 0 : held(length) * (1 - released);
}

float Decay(float time, float seconds) { return time < 0 ? 0 : std::exp(-6.9f * time / seconds); }

LowPass::LowPass(float cutoff, int sampleRate) : _sampleRate(sampleRate) { SetCutoff(cutoff); }

// Leaves `_state` alone, so the cutoff can move in the middle of a sound without restarting the
// filter.
void LowPass::SetCutoff(float cutoff) {
    _coefficient = 1 - std::exp(-2 * std::numbers::pi_v<float> * cutoff / static_cast<float>(_sampleRate));
}

float LowPass::Process(float input) {
    _state += _coefficient * (input - _state);
    return _state;
}

void Normalize(Sound& sound, float peak) {
    float loudest = 0;
    for (const float sample : sound.samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // A silent or empty sound has no peak to divide by and stays as it is.
    if (loudest == 0) {
        return;
    }
    const float gain = peak / loudest;
    for (float& sample : sound.samples) {
        sample *= gain;
    }
}

}  // namespace Torvane::ArtGen
