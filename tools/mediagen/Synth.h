// Sound synthesis building blocks: noise, oscillators, filters, envelopes, a reverb, and a circular mix buffer
// for music loops (whatever rings past the end is folded back into the start, so the loop has no seam).
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "contentkit/Noise.h"
#include "Wave.h"

namespace mediagen {

constexpr float kTwoPi = 6.28318530717958f;

inline float Seconds(int sample) { return static_cast<float>(sample) / kSampleRate; }
inline int Samples(float seconds) { return static_cast<int>(seconds * kSampleRate + 0.5f); }
float NoteFrequency(int midiNote);

// White noise in -1..1 from the integer hash.
class WhiteNoise {
public:
    explicit WhiteNoise(uint32_t seed) : random_(seed) {}
    float Next() { return random_.Next() * 2.0f - 1.0f; }

private:
    contentkit::HashSequence random_;
};

// One-pole low-pass; the cutoff may change every sample.
class LowPass {
public:
    float Process(float input, float cutoffHz);

private:
    float state_ = 0;
};

class HighPass {
public:
    float Process(float input, float cutoffHz);

private:
    LowPass low_;
};

// State-variable filter (Chamberlin): band-pass and low-pass outputs with resonance.
class StateVariable {
public:
    float BandPass(float input, float cutoffHz, float damping);
    float LowPassOut(float input, float cutoffHz, float damping);

private:
    void Step(float input, float cutoffHz, float damping);
    float low_ = 0, band_ = 0;
};

// Band-limited sawtooth and square by polyBLEP; phase in cycles.
class Oscillator {
public:
    float Saw(float frequencyHz);
    float Square(float frequencyHz);
    float Sine(float frequencyHz);
    float Triangle(float frequencyHz);

private:
    float Advance(float frequencyHz);
    float phase_ = 0;
    float triangleState_ = 0;
};

// Attack-decay-sustain-release level at time t (seconds) of a note held for `held` seconds.
float Adsr(float t, float held, float attack, float decay, float sustain, float release);

// Soft saturation that keeps small signals linear.
float Saturate(float x);

// Mix buffer of a fixed length; with wrap, writes past the end continue at the start.
class MixBuffer {
public:
    MixBuffer(int length, bool wrap) : samples_(static_cast<size_t>(length)), wrap_(wrap) {}
    void Add(int start, const std::vector<float>& sound, float gain);
    int Length() const { return static_cast<int>(samples_.size()); }
    std::vector<float>& Samples() { return samples_; }
    const std::vector<float>& Samples() const { return samples_; }

private:
    std::vector<float> samples_;
    bool wrap_;
};

// A Schroeder reverb (four combs, two all-passes). For a loop it runs over the buffer twice and keeps the second
// pass, so the tail of the end rings on into the start.
std::vector<float> Reverb(const std::vector<float>& dry, float roomSeconds, float feedback, bool loop);

// Scales to the given peak; silence stays silence.
void Normalise(std::vector<float>& samples, float peak);
// Short fades at both ends of a one-shot effect, so it neither starts nor stops with a click.
void FadeEnds(std::vector<float>& samples, float inSeconds, float outSeconds);

// Exponential fall from 1 with the given time constant (seconds).
inline float Decay(float t, float timeConstant) { return t < 0 ? 0.0f : std::exp(-t / timeConstant); }

}  // namespace mediagen
