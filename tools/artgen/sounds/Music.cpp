/*
 * Builds two looping tracks by rendering each note or drum hit into its own buffer and adding it
 * to a LoopMixer at a start time in seconds with a gain. The pitched instruments go through Note,
 * which applies envelope and filter; the drums fill their buffers directly. Each track makes its
 * own Random from its key, and snares and hats draw noise from it in turn, so reordering or adding
 * such hits changes the later ones too. Finish turns the mix into the Sound that is returned.
 */
#include "tools/artgen/Random.h"
#include "tools/artgen/sounds/SoundSpec.h"
#include "tools/artgen/synth/LoopMixer.h"
#include "tools/artgen/synth/Synth.h"

#include <array>
#include <cmath>

namespace Torvane::ArtGen {
namespace {

// Music plays for minutes at a time under everything else: half rate keeps it small.
constexpr int kMusicRate = 22050;
constexpr float kMusicPeak = 0.8f;

// Note numbers go through NoteFrequency when an instrument plays them. The bass has its own number
// because it is played apart from the chord's tones.
struct Chord {
    int root;                  // the bass note
    std::array<int, 4> tones;  // the chord, from low to high
};

// A note of `seconds` plus its release, through the instrument's filter.
template <typename Wave>
std::vector<float> Note(float seconds, const Envelope& envelope, float cutoff, Wave wave) {
    // The filter remembers earlier samples, so each note gets a new one and nothing leaks in from
    // the note before.
    LowPass filter(cutoff, kMusicRate);
    // The buffer is longer than the held time, so a note may still sound when the next begins; the
    // mixer adds them together.
    const auto count = static_cast<std::size_t>(envelope.Tail(seconds) * kMusicRate);
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kMusicRate;
        samples[i] = filter.Process(wave(t) * envelope.At(t, seconds));
    }
    return samples;
}

// The second triangle is 0.4% sharper, so the two drift in and out of step. At 250 Hz they are 1
// Hz apart and the pad swells about once a second.
std::vector<float> Pad(int note, float seconds) {
    const double f = NoteFrequency(note);
    return Note(seconds, {0.5f, 0.6f, 0.8f, 1.2f}, 1600,
                [f](float t) { return Triangle(f * t) * 0.5f + Triangle(f * 1.004 * t) * 0.5f; });
}

std::vector<float> Pluck(int note, float seconds) {
    const double f = NoteFrequency(note);
    return Note(seconds, {0.004f, 0.35f, 0.0f, 0.2f}, 3000,
                [f](float t) { return Triangle(f * t) * 0.7f + Sine(2 * f * t) * 0.3f; });
}

std::vector<float> SoftBass(int note, float seconds) {
    const double f = NoteFrequency(note);
    return Note(seconds, {0.02f, 0.3f, 0.6f, 0.3f}, 600, [f](float t) { return Sine(f * t) + 0.3f * Triangle(f * t); });
}

std::vector<float> SawBass(int note, float seconds) {
    const double f = NoteFrequency(note);
    return Note(seconds, {0.004f, 0.08f, 0.5f, 0.05f}, 900, [f](float t) { return Saw(f * t); });
}

std::vector<float> Lead(int note, float seconds) {
    const double f = NoteFrequency(note);
    return Note(seconds, {0.004f, 0.06f, 0.5f, 0.06f}, 3200, [f](float t) { return Square(f * t, 0.25f); });
}

std::vector<float> Kick() {
    std::vector<float> samples(static_cast<std::size_t>(0.3f * kMusicRate));
    double phase = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / kMusicRate;
        // The frequency changes with every sample, so the phase is summed step by step;
        // multiplying the current frequency by t would bend the pitch.
        phase += (45 + 110 * Decay(t, 0.06f)) / kMusicRate;
        samples[i] = Sine(phase) * Decay(t, 0.28f);
    }
    return samples;
}

// Takes the generator by reference: each hit uses up fresh noise, so no two snares are quite
// alike. The 190 Hz tone beneath gives the hit its body.
std::vector<float> Snare(Random& random) {
    std::vector<float> samples(static_cast<std::size_t>(0.2f * kMusicRate));
    HighPass air(1200, kMusicRate);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / kMusicRate;
        samples[i] =
            air.Process(random.Uniform(-1, 1)) * Decay(t, 0.16f) * 0.8f + Sine(190 * t) * Decay(t, 0.07f) * 0.5f;
    }
    return samples;
}

// The length sets both the buffer and the decay, so a longer hat also fades more slowly.
std::vector<float> Hat(Random& random, float seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kMusicRate));
    HighPass air(6000, kMusicRate);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = air.Process(random.Uniform(-1, 1)) * Decay(static_cast<float>(i) / kMusicRate, seconds);
    }
    return samples;
}

// The whole mix is levelled at the end, so the gains passed to the mixer set the balance between
// instruments, not the final loudness.
Sound Finish(const LoopMixer& mixer) {
    Sound sound = mixer.Result();
    Normalize(sound, kMusicPeak);
    return sound;
}

// Calm: a slow progression of soft pads, a plucked arpeggio and a round bass, 80 beats a minute.
Sound HomeMusic() {
    // A beat lasts 0.75 s and a bar 3 s, so the eight bars make a loop of 24 s.
    constexpr double kBeat = 60.0 / 80;
    constexpr double kBar = 4 * kBeat;
    const Chord progression[] = {
        {48, {60, 64, 67, 71}}, {45, {57, 60, 64, 67}}, {41, {57, 60, 64, 65}}, {43, {55, 59, 62, 67}}};
    // Keep this a multiple of four, so the progression is complete when the loop starts again.
    constexpr int kBars = 8;
    constexpr int kArpeggio[] = {0, 1, 2, 3, 2, 1, 2, 3};
    LoopMixer mixer(kMusicRate, kBars * kBar);
    Random random("home-bg");
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = progression[bar % 4];
        const double start = bar * kBar;
        for (const int tone : chord.tones) {
            // The pad is held for 2.7 of the bar's 3 seconds, and its release covers the change of
            // chord.
            mixer.Add(start, Pad(tone, static_cast<float>(kBar) - 0.3f), 0.12f);
        }
        for (int step = 0; step < 8; ++step) {
            // The riff holds positions in the chord, not notes, so it follows each chord. In bar
            // 0, step 1 picks tone 64 and plays 76, above the pad.
            const int tone = chord.tones[kArpeggio[step]] + 12;
            // Steps are half a beat apart; the even ones fall on the beat and are louder.
            mixer.Add(start + step * kBeat / 2, Pluck(tone, static_cast<float>(kBeat / 2)),
                      step % 2 == 0 ? 0.2f : 0.14f);
        }
        mixer.Add(start, SoftBass(chord.root, static_cast<float>(kBeat * 1.6)), 0.45f);
        mixer.Add(start + 2 * kBeat, SoftBass(chord.root + 7, static_cast<float>(kBeat * 1.6)), 0.35f);
        for (int beat = 0; beat < 4; ++beat) {
            // Half a beat late: the hats sit between the beats.
            mixer.Add(start + (beat + 0.5) * kBeat, Hat(random, 0.05f), 0.05f);
        }
    }
    return Finish(mixer);
}

// Driving: four on the floor, a pumping bass and a lead that joins after the intro, 140 a minute.
Sound GameMusic() {
    // A beat lasts about 0.43 s, so the sixteen bars loop after about 27.4 s.
    constexpr double kBeat = 60.0 / 140;
    constexpr double kBar = 4 * kBeat;
    const Chord progression[] = {
        {45, {69, 72, 76, 81}}, {41, {69, 72, 77, 81}}, {48, {67, 72, 76, 79}}, {43, {67, 71, 74, 79}}};
    constexpr int kBars = 16;
    constexpr int kRiff[] = {0, 2, 1, 2, 3, 2, 1, 2, 0, 2, 1, 3, 2, 1, 0, 1};
    LoopMixer mixer(kMusicRate, kBars * kBar);
    Random random("game-bg");
    // The kick has no noise in it, so one buffer serves every beat.
    const std::vector<float> kick = Kick();
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = progression[bar % 4];
        const double start = bar * kBar;
        for (int beat = 0; beat < 4; ++beat) {
            mixer.Add(start + beat * kBeat, kick, 0.9f);
            if (beat % 2 == 1) {
                mixer.Add(start + beat * kBeat, Snare(random), 0.5f);
            }
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            const double at = start + eighth * kBeat / 2;
            mixer.Add(at, Hat(random, eighth % 2 == 1 ? 0.08f : 0.03f), eighth % 2 == 1 ? 0.22f : 0.12f);
            // The bass jumps between two notes twelve apart: with root 45 it plays 33 on the beat
            // and 45 off it.
            const int note = chord.root - 12 + (eighth % 2 == 1 ? 12 : 0);
            mixer.Add(at, SawBass(note, static_cast<float>(kBeat / 2) * 0.8f), 0.35f);
        }
        if (bar >= 4) {
            for (int step = 0; step < 16; ++step) {
                // From bar 12 the first of each four steps is raised by 12 to lift the ending. In
                // bar 12, step 4 takes position 3, tone 81, and plays 93.
                const int tone = chord.tones[kRiff[step]] + (bar >= 12 && step % 4 == 0 ? 12 : 0);
                mixer.Add(start + step * kBeat / 4, Lead(tone, static_cast<float>(kBeat / 4) * 0.7f), 0.12f);
            }
        }
        if (bar == kBars - 1) {
            // A snare roll into the top of the loop.
            for (int step = 12; step < 16; ++step) {
                // Four sixteenths fill the last beat with gains rising from 0.25 to 0.4. The first
                // lands together with that beat's usual snare.
                mixer.Add(start + step * kBeat / 4, Snare(random), 0.25f + 0.05f * static_cast<float>(step - 12));
            }
        }
    }
    return Finish(mixer);
}

}  // namespace

// The functions are stored, not run: a track is rendered when its make is called.
std::vector<SoundSpec> MusicSounds() {
    return {
        {"home-bg", HomeMusic, true},
        {"game-bg", GameMusic, true},
    };
}

}  // namespace Torvane::ArtGen
