// Instruments: drums from swept sines and filtered noise, tonal voices from band-limited oscillators, a
// plucked string by Karplus-Strong. Every note starts from silence and ends in silence.
#include "Instruments.h"

#include <algorithm>
#include <cmath>

#include "Synth.h"

namespace mediagen {
namespace {

// Calls voice exactly once per sample in rising time. The voices depend on that, since their
// oscillators, filters and noise advance with each call.
std::vector<float> Render(float seconds, auto voice) {
    std::vector<float> out(static_cast<size_t>(Samples(seconds)));
    for (size_t i = 0; i < out.size(); ++i) out[i] = voice(Seconds(static_cast<int>(i)));
    FadeEnds(out, 0.0008f, 0.004f);
    return out;
}

// Frequency ratio for an interval: 1200 cents double the pitch, and 6 cents multiply it by about
// 1.0035.
float Cents(float cents) { return std::pow(2.0f, cents / 1200.0f); }

}  // namespace

std::vector<float> Kick() {
    Oscillator body;
    WhiteNoise noise(11U);
    return Render(0.4f, [&](float t) {
        // The pitch drops quickly towards 46 Hz, which gives the hit its thump. Sine receives only
        // a frequency, so body has to carry the phase through the sweep.
        const float frequency = 46.0f + 120.0f * Decay(t, 0.03f);
        // The gain of 1.6 drives the mix harder into Saturate; the factor after it sets the final
        // level.
        return Saturate((body.Sine(frequency) * Decay(t, 0.17f) + noise.Next() * 0.25f * Decay(t, 0.002f)) * 1.6f) *
            0.9f;
    });
}

std::vector<float> Snare() {
    Oscillator tone;
    WhiteNoise noise(12U);
    HighPass bright;
    return Render(0.28f, [&](float t) {
        // The noise is given a longer decay than the tone below, so the rattle outlasts the drum's
        // body.
        const float rattle = bright.Process(noise.Next(), 900.0f) * Decay(t, 0.085f);
        return rattle * 0.75f + tone.Sine(190.0f - 20.0f * Decay(t, 0.02f)) * 0.5f * Decay(t, 0.045f);
    });
}

std::vector<float> HiHat(bool open) {
    WhiteNoise noise(open ? 14U : 13U);
    HighPass first, second;
    return Render(open ? 0.35f : 0.07f, [&, open](float t) {
        // Two high-passes in series cut the lows more steeply than one. Each needs its own object,
        // because a filter keeps state between samples.
        return second.Process(first.Process(noise.Next(), 6500.0f), 6500.0f) * 0.45f * Decay(t, open ? 0.11f : 0.018f);
    });
}

std::vector<float> Crash() {
    WhiteNoise noise(15U);
    HighPass bright;
    return Render(2.2f, [&](float t) { return bright.Process(noise.Next(), 3500.0f) * 0.35f * Decay(t, 0.7f); });
}

std::vector<float> Tom(float frequency) {
    Oscillator body;
    WhiteNoise noise(16U);
    LowPass thump;
    return Render(0.45f, [&, frequency](float t) {
        // The bend is a share of the given frequency, so high and low toms drop by the same
        // musical interval.
        const float f = frequency * (1.0f + 0.5f * Decay(t, 0.04f));
        return body.Sine(f) * Decay(t, 0.2f) + thump.Process(noise.Next(), 900.0f) * 0.6f * Decay(t, 0.03f);
    });
}

std::vector<float> HandDrumLow() {
    Oscillator body;
    return Render(0.5f, [&](float t) { return body.Sine(78.0f + 45.0f * Decay(t, 0.03f)) * Decay(t, 0.22f); });
}

std::vector<float> HandDrumHigh() {
    Oscillator ring;
    WhiteNoise noise(17U);
    StateVariable slap;
    return Render(0.15f, [&](float t) {
        // A short band of noise around 3200 Hz makes the slap, and the 640 Hz sine rings slightly
        // longer.
        return slap.BandPass(noise.Next(), 3200.0f, 0.4f) * 0.8f * Decay(t, 0.02f) +
            ring.Sine(640.0f) * 0.35f * Decay(t, 0.03f);
    });
}

std::vector<float> Shaker() {
    WhiteNoise noise(18U);
    HighPass bright;
    return Render(0.09f, [&](float t) {
        // The first factor ramps up over 12 ms and the decay is counted from the end of that ramp,
        // which gives a softer onset than the drums have.
        const float envelope = std::min(1.0f, t / 0.012f) * Decay(t - 0.012f, 0.025f);
        return bright.Process(noise.Next(), 5000.0f) * 0.3f * envelope;
    });
}

std::vector<float> Bass(int note, float seconds, float brightness) {
    const float f = NoteFrequency(note);
    Oscillator saw, sub;
    LowPass first, second;
    // The extra 0.08 s leaves room for the 0.06 s release after the note's length; a longer
    // release needs more time here as well.
    return Render(seconds + 0.08f, [&, f, seconds, brightness](float t) {
        // Brightness scales both the resting cutoff and the opening sweep: 0 holds the filter at
        // 180 Hz, while 1 settles towards 680 Hz from well above.
        const float cutoff = 180.0f + brightness * (500.0f + 2200.0f * Decay(t, 0.07f));
        // The sine sounds an octave below the note and gives weight that the filter hardly
        // touches.
        const float raw = saw.Saw(f) * 0.7f + sub.Sine(f * 0.5f) * 0.6f;
        return second.Process(first.Process(raw, cutoff), cutoff) * Adsr(t, seconds, 0.003f, 0.12f, 0.75f, 0.06f);
    });
}

std::vector<float> Lead(int note, float seconds, float brightness) {
    const float f = NoteFrequency(note);
    Oscillator a, b, wobble;
    LowPass first, second;
    return Render(seconds + 0.25f, [&, f, seconds, brightness](float t) {
        // Vibrato waits 0.18 s and reaches its full 0.4% depth at 0.38 s, so short notes stay
        // steady.
        const float depth = 0.004f * std::min(1.0f, std::max(0.0f, (t - 0.18f) / 0.2f));
        const float vibrato = 1.0f + depth * wobble.Sine(5.5f);
        // The saws sit 12 cents apart and beat slowly against each other, about 3 times a second
        // at 440 Hz.
        const float raw = a.Saw(f * vibrato * Cents(-6)) + b.Saw(f * vibrato * Cents(6));
        const float cutoff = 900.0f + brightness * (1600.0f + 2000.0f * Decay(t, 0.15f));
        return second.Process(first.Process(raw, cutoff), cutoff) * 0.5f * Adsr(t, seconds, 0.01f, 0.2f, 0.7f, 0.2f);
    });
}

std::vector<float> Flute(int note, float seconds) {
    const float f = NoteFrequency(note);
    Oscillator tone, overtone, wobble;
    WhiteNoise noise(19U);
    StateVariable breath;
    return Render(seconds + 0.3f, [&, f, seconds](float t) {
        const float depth = 0.005f * std::min(1.0f, std::max(0.0f, (t - 0.25f) / 0.3f));
        const float vibrato = 1.0f + depth * wobble.Sine(5.0f);
        const float voice = tone.Sine(f * vibrato) + 0.18f * overtone.Sine(2.0f * f * vibrato);
        // The breath band is centred an octave above the note, so the air noise moves with the
        // pitch.
        const float air = breath.BandPass(noise.Next(), f * 2.0f, 0.5f) * 0.12f;
        return (voice + air) * 0.5f * Adsr(t, seconds, 0.07f, 0.1f, 0.85f, 0.25f);
    });
}

std::vector<float> Pluck(int note, float seconds) {
    // Karplus-Strong: a burst of filtered noise circulating in a delay line tuned to the note.
    const int period = std::max(2, static_cast<int>(std::lround(kSampleRate / NoteFrequency(note))));
    std::vector<float> line(static_cast<size_t>(period));
    // Seeding by note gives each pitch its own pluck, and the same note always comes out the same.
    WhiteNoise noise(20U + static_cast<uint32_t>(note));
    LowPass soften;
    // The line must be filled before rendering starts, since this burst is the string's only
    // source of energy.
    for (float& s : line) s = soften.Process(noise.Next(), 3500.0f) * 1.6f;
    size_t index = 0;
    float previous = 0;
    return Render(seconds + 1.2f, [&, seconds](float t) {
        const float current = line[index];
        const float damping = t < seconds ? 0.4985f : 0.47f;  // a lifted finger damps the string
        // Averaging with the preceding sample removes high partials faster than low ones, as on a
        // real string. The sum of two samples times 0.4985 keeps 99.7% of a steady level per trip
        // round the line, and 0.47 keeps 94%.
        line[index] = (current + previous) * damping;
        // Holds the sample as it was read, not the damped value just written back.
        previous = current;
        index = (index + 1) % line.size();
        return current * 0.6f;
    });
}

namespace {

// Detuned saws on every note of a chord through a two-pole low-pass whose cutoff may move with time.
struct Ensemble {
    // One saw per entry is played on every note.
    std::vector<float> detuneCents;
    // Time rendered beyond the note. It has to cover the release used in the envelope: Pad has 1.4
    // s for 1.3 s, Stab 0.15 s for 0.12 s.
    float releaseSeconds;
    // A fixed factor on the sum of all saws, so chords with more notes come out louder.
    float gain;
};

template <typename Cutoff, typename Envelope>
std::vector<float> PlayEnsemble(const Ensemble& ensemble, const std::vector<int>& notes, float seconds, Cutoff cutoff,
                                Envelope envelope) {
    const size_t voices = ensemble.detuneCents.size();
    // Each note and detune pair owns an oscillator, because phases must not be shared. With three
    // voices, note 1 and voice 2 use index 5.
    std::vector<Oscillator> oscillators(notes.size() * voices);
    LowPass first, second;
    return Render(seconds + ensemble.releaseSeconds, [&](float t) {
        float sum = 0;
        for (size_t n = 0; n < notes.size(); ++n)
            for (size_t v = 0; v < voices; ++v)
                sum += oscillators[n * voices + v].Saw(NoteFrequency(notes[n]) * Cents(ensemble.detuneCents[v]));
        const float c = cutoff(t);
        return second.Process(first.Process(sum, c), c) * ensemble.gain * envelope(t);
    });
}

}  // namespace

std::vector<float> Pad(const std::vector<int>& notes, float seconds) {
    // The constant cutoff keeps the tone even, and the 0.7 s attack lets the chord swell in.
    return PlayEnsemble(
        {{-9, 0, 9}, 1.4f, 0.12f}, notes, seconds, [](float) { return 1100.0f; },
        [seconds](float t) { return Adsr(t, seconds, 0.7f, 0.4f, 0.8f, 1.3f); });
}

std::vector<float> Stab(const std::vector<int>& notes, float seconds) {
    // The cutoff falls quickly towards 700 Hz, so the chord opens bright and then darkens.
    return PlayEnsemble(
        {{-5, 5}, 0.15f, 0.22f}, notes, seconds, [](float t) { return 700.0f + 3200.0f * Decay(t, 0.06f); },
        [seconds](float t) { return Adsr(t, seconds, 0.004f, 0.12f, 0.45f, 0.12f); });
}

std::vector<float> Drone(int note, float seconds) {
    const float f = NoteFrequency(note);
    Oscillator a, b, swell;
    LowPass tone;
    return Render(seconds + 2.0f, [&, f, seconds](float t) {
        const float raw = a.Saw(f * Cents(-4)) + b.Saw(f * Cents(4));
        // One swell takes about 7.7 s and moves the cutoff between 252 and 420 Hz.
        const float motion = 0.8f + 0.2f * swell.Sine(0.13f);
        return tone.Process(raw, 420.0f * motion) * 0.3f * Adsr(t, seconds, 1.5f, 0.5f, 0.9f, 2.0f);
    });
}

}  // namespace mediagen
