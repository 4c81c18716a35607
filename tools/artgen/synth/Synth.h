#pragma once

#include "tools/artgen/synth/Sound.h"

namespace Torvane::ArtGen {

// Oscillators take a phase in cycles and give one period from -1 to 1.
float Sine(double phase);
float Square(double phase, float duty = 0.5f);
float Saw(double phase);
float Triangle(double phase);

// The frequency of a MIDI note number (69 is A4, 440 Hz).
double NoteFrequency(int note);

// Attack, decay to the sustain level, hold, and release after the note's length.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;

    float At(float time, float length) const;
    float Tail(float length) const { return length + release; }
};

// An exponential fade from 1 that has fallen to about 1/1000 after `seconds`.
float Decay(float time, float seconds);

// The smoothing filter every voice goes through: one pole, 6 dB per octave.
class LowPass {
public:
    LowPass(float cutoff, int sampleRate);
    void SetCutoff(float cutoff);
    float Process(float input);

private:
    int _sampleRate;
    float _coefficient = 0;
    float _state = 0;
};

// What a low-pass takes away: the highs.
class HighPass {
public:
    HighPass(float cutoff, int sampleRate) : _lowPass(cutoff, sampleRate) {}
    float Process(float input) { return input - _lowPass.Process(input); }

private:
    LowPass _lowPass;
};

// Scales the sound so its loudest sample reaches `peak`.
void Normalize(Sound& sound, float peak);

}  // namespace Torvane::ArtGen
