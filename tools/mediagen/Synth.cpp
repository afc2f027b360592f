// Synthesis primitives. Everything is computed from fixed seeds and sample counts: no clock, no library random.
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace mediagen {

// Equal temperament around note 69 at 440 Hz: 12 steps double or halve the result, so 81 gives 880
// and 57 gives 220.
float NoteFrequency(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

float LowPass::Process(float input, float cutoffHz) {
    // Worked out afresh per sample, so a sweeping cutoff needs no set-up. The cap at 0.45 of the
    // sample rate holds the coefficient to about 0.94.
    const float a = 1.0f - std::exp(-kTwoPi * std::min(cutoffHz, kSampleRate * 0.45f) / kSampleRate);
    state_ += a * (input - state_);
    return state_;
}

float HighPass::Process(float input, float cutoffHz) { return input - low_.Process(input, cutoffHz); }

// One call is one sample of filter time, whichever output is taken, so read one output per
// instance and sample. Order matters: low_ moves on the old band_, the high part uses the new
// low_, and band_ comes last.
void StateVariable::Step(float input, float cutoffHz, float damping) {
    const float f = 2.0f * std::sin(3.14159265f * std::min(cutoffHz, kSampleRate * 0.16f) / kSampleRate);
    low_ += f * band_;
    const float high = input - low_ - damping * band_;
    band_ += f * high;
}

float StateVariable::BandPass(float input, float cutoffHz, float damping) {
    Step(input, cutoffHz, damping);
    return band_;
}

float StateVariable::LowPassOut(float input, float cutoffHz, float damping) {
    Step(input, cutoffHz, damping);
    return low_;
}

namespace {

// Polynomial band-limited step correction around a phase discontinuity.
float PolyBlep(float t, float dt) {
    // Just after the wrap the correction climbs from -1 to 0; just before it, the other branch
    // climbs from 0 to +1. Subtracted from the saw, it makes both sides of the jump meet at 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

}  // namespace

float Oscillator::Advance(float frequencyHz) {
    const float current = phase_;
    phase_ += frequencyHz / kSampleRate;
    phase_ -= std::floor(phase_);
    return current;
}

float Oscillator::Saw(float frequencyHz) {
    const float dt = frequencyHz / kSampleRate;
    const float t = Advance(frequencyHz);
    return 2.0f * t - 1.0f - PolyBlep(t, dt);
}

float Oscillator::Square(float frequencyHz) {
    const float dt = frequencyHz / kSampleRate;
    const float t = Advance(frequencyHz);
    float value = t < 0.5f ? 1.0f : -1.0f;
    value += PolyBlep(t, dt);
    // The falling edge lies at phase 0.5, so its correction is looked up half a cycle on and taken
    // with the opposite sign.
    float shifted = t + 0.5f;
    shifted -= std::floor(shifted);
    value -= PolyBlep(shifted, dt);
    return value;
}

float Oscillator::Sine(float frequencyHz) { return std::sin(kTwoPi * Advance(frequencyHz)); }

float Oscillator::Triangle(float frequencyHz) {
    // Integrated square, leaky so it cannot drift.
    const float square = Square(frequencyHz);
    // Half a cycle of +1 in steps of 4 f / rate adds up to 2, the swing from -1 to 1, at whatever
    // pitch.
    triangleState_ = triangleState_ * 0.999f + square * 4.0f * frequencyHz / kSampleRate;
    return triangleState_;
}

float Adsr(float t, float held, float attack, float decay, float sustain, float release) {
    if (t < 0) return 0;
    auto level = [&](float time) {
        if (time < attack) return time / attack;
        if (time < attack + decay) return 1.0f - (1.0f - sustain) * (time - attack) / decay;
        return sustain;
    };
    if (t < held) return level(t);
    const float releaseT = t - held;
    // Release starts from the level reached at `held`, so a note let go halfway up its attack
    // falls from 0.5 without a jump. A zero release returns 0 before the division.
    return releaseT >= release ? 0.0f : level(held) * (1.0f - releaseT / release);
}

float Saturate(float x) { return std::tanh(x); }

void MixBuffer::Add(int start, const std::vector<float>& sound, float gain) {
    const int length = Length();
    for (size_t i = 0; i < sound.size(); ++i) {
        long index = start + static_cast<long>(i);
        if (wrap_) {
            // The remainder keeps the sign, hence the correction: with length 100, index 105 lands
            // on 5 and -3 on 97. A sound longer than the buffer laps and adds to itself.
            index %= length;
            if (index < 0) index += length;
        } else if (index < 0 || index >= length) {
            continue;
        }
        samples_[static_cast<size_t>(index)] += sound[i] * gain;
    }
}

namespace {

class Comb {
public:
    explicit Comb(int length) : line_(static_cast<size_t>(length)) {}
    float Process(float input, float feedback, float damping) {
        const float out = line_[index_];
        // Only the fed-back part is smoothed, so high frequencies die away sooner with each trip
        // round the line.
        filtered_ = out * (1.0f - damping) + filtered_ * damping;
        line_[index_] = input + filtered_ * feedback;
        index_ = (index_ + 1) % line_.size();
        return out;
    }

private:
    std::vector<float> line_;
    size_t index_ = 0;
    float filtered_ = 0;
};

class AllPass {
public:
    explicit AllPass(int length) : line_(static_cast<size_t>(length)) {}
    float Process(float input) {
        const float delayed = line_[index_];
        const float out = delayed - input * 0.5f;
        line_[index_] = input + delayed * 0.5f;
        index_ = (index_ + 1) % line_.size();
        return out;
    }

private:
    std::vector<float> line_;
    size_t index_ = 0;
};

}  // namespace

std::vector<float> Reverb(const std::vector<float>& dry, float roomSeconds, float feedback, bool loop) {
    const float combTimes[4] = {1.0f, 1.13f, 1.27f, 1.41f};
    std::vector<Comb> combs;
    // Unequal delays keep the four echo trains from falling together. At least one sample is
    // needed, since Comb takes its index modulo the line length.
    for (float t : combTimes) combs.emplace_back(std::max(1, Samples(roomSeconds * t)));
    AllPass first(Samples(0.0051f)), second(Samples(0.0017f));
    std::vector<float> wet(dry.size());
    // The delay lines keep their contents between passes, and the second pass overwrites wet. The
    // result holds no dry signal.
    const int passes = loop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (size_t i = 0; i < dry.size(); ++i) {
            float sum = 0;
            for (Comb& comb : combs) sum += comb.Process(dry[i], feedback, 0.3f);
            wet[i] = second.Process(first.Process(sum * 0.25f));
        }
    return wet;
}

void Normalise(std::vector<float>& samples, float peak) {
    float most = 0;
    for (float s : samples) most = std::max(most, std::fabs(s));
    if (most <= 0) return;
    for (float& s : samples) s *= peak / most;
}

void FadeEnds(std::vector<float>& samples, float inSeconds, float outSeconds) {
    // Clamping keeps long fades inside a short sound; where the two overlap, both gains apply.
    const int in = std::min(static_cast<int>(samples.size()), Samples(inSeconds));
    const int out = std::min(static_cast<int>(samples.size()), Samples(outSeconds));
    for (int i = 0; i < in; ++i) samples[static_cast<size_t>(i)] *= static_cast<float>(i) / in;
    for (int i = 0; i < out; ++i) samples[samples.size() - 1 - static_cast<size_t>(i)] *= static_cast<float>(i) / out;
}

}  // namespace mediagen
