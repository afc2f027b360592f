// Sound effects from noise, filters and pitch-swept sines. Each is shaped so that its attack is immediate (punch)
// and its end fades to silence.
#include "SoundEffects.h"

#include <cmath>

#include "Synth.h"

namespace mediagen {
namespace {

// A sine whose pitch slides exponentially from `from` to `to` with the given time constant.
class Sweep {
public:
    Sweep(float from, float to, float timeConstant) : from_(from), to_(to), timeConstant_(timeConstant) {}
    // The oscillator carries its phase from call to call, so the pitch can slide without a jump in
    // the wave. Call it once per sample, in time order.
    float Next(float t) { return oscillator_.Sine(to_ + (from_ - to_) * Decay(t, timeConstant_)); }

private:
    Oscillator oscillator_;
    float from_, to_, timeConstant_;
};

// Short clicks of band-passed noise scattered over a span: debris, crackle.
void AddDebris(std::vector<float>& out, uint32_t seed, int count, float start, float end, float level) {
    // This sequence decides where and how each click sounds, while each click has its own noise
    // seed. The draws below must keep their order, or every later click changes.
    contentkit::HashSequence random(seed);
    for (int i = 0; i < count; ++i) {
        const float at = random.Range(start, end);
        const float length = random.Range(0.004f, 0.012f);
        const float centre = random.Range(1200.0f, 4200.0f);
        // Later clicks are quieter, down to 0.3 of the level at the end of the span. Between 0.12
        // and 1.3 s, a click at 0.71 s is scaled by 0.65. The span must not be empty, since its
        // length is the divisor.
        const float gain = level * random.Range(0.4f, 1.0f) * (1.0f - (at - start) / (end - start) * 0.7f);
        WhiteNoise noise(seed * 31U + static_cast<uint32_t>(i));
        StateVariable filter;
        const int first = Samples(at), n = Samples(length);
        // A click that starts near the end is cut off at the buffer's last sample.
        for (int k = 0; k < n && first + k < static_cast<int>(out.size()); ++k) {
            const float t = Seconds(k);
            out[static_cast<size_t>(first + k)] +=
                filter.BandPass(noise.Next(), centre, 0.3f) * gain * Decay(t, length * 0.3f);
        }
    }
}

// The fades may lower the loudest sample, so the level is set after them.
std::vector<float> Finish(std::vector<float> samples, float peak) {
    FadeEnds(samples, 0.0005f, 0.03f);
    Normalise(samples, peak);
    return samples;
}

}  // namespace

std::vector<float> MakeGunShot() {
    std::vector<float> out(static_cast<size_t>(Samples(0.22f)));
    WhiteNoise noise(606U);
    StateVariable crackFilter;
    LowPass tailFilter;
    Sweep body(210.0f, 70.0f, 0.02f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        // One noise value feeds the transient, crack and tail, so these layers line up in time.
        // The two filters keep separate state, which is why they cannot be shared.
        const float n = noise.Next();
        const float transient = n * Decay(t, 0.0015f);
        const float crack = crackFilter.BandPass(n, 2600.0f, 0.5f) * 2.2f * Decay(t, 0.018f);
        const float thump = body.Next(t) * Decay(t, 0.035f);
        const float tail = tailFilter.Process(n, 1400.0f) * 1.6f * Decay(t, 0.06f);
        out[i] = Saturate((transient + crack + thump * 0.9f + tail) * 1.8f);
    }
    return Finish(out, 0.95f);
}

std::vector<float> MakeCannonShot() {
    std::vector<float> out(static_cast<size_t>(Samples(1.25f)));
    WhiteNoise noise(707U);
    LowPass blastFilter, rumbleFilter;
    Sweep boom(95.0f, 36.0f, 0.12f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        const float n = noise.Next();
        // The cutoff starts near 3800 Hz and sinks towards 300 Hz, so the blast grows duller as it
        // fades.
        const float blast = blastFilter.Process(n, 300.0f + 3500.0f * Decay(t, 0.05f)) * 2.0f * Decay(t, 0.16f);
        const float rumble = rumbleFilter.Process(n, 160.0f) * 4.0f * Decay(t, 0.45f);
        const float low = boom.Next(t) * Decay(t, 0.38f);
        out[i] = Saturate((blast + rumble + low * 1.2f + n * Decay(t, 0.003f)) * 1.6f);
    }
    return Finish(out, 0.95f);
}

std::vector<float> MakeShellLanding() {
    std::vector<float> out(static_cast<size_t>(Samples(1.5f)));
    WhiteNoise noise(808U);
    LowPass dirtFilter;
    Sweep thud(120.0f, 42.0f, 0.06f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        const float n = noise.Next();
        const float dirt = dirtFilter.Process(n, 250.0f + 1800.0f * Decay(t, 0.08f)) * 2.5f * Decay(t, 0.3f);
        const float low = thud.Next(t) * Decay(t, 0.22f);
        out[i] = Saturate((dirt + low * 1.3f + n * 0.6f * Decay(t, 0.004f)) * 1.5f);
    }
    // The debris goes on top of the saturated blast, so the clicks stay crisp, and Finish then
    // brings the sum to its peak level.
    AddDebris(out, 809U, 34, 0.12f, 1.3f, 0.5f);
    return Finish(out, 0.93f);
}

std::vector<float> MakeExplosion(int variant) {
    const float lengths[3] = {1.8f, 2.3f, 2.0f};
    const float rumbleCutoffs[3] = {220.0f, 150.0f, 300.0f};
    const float sustains[3] = {0.55f, 0.8f, 0.65f};
    // Variants count from 1 and pick a column of the tables above. Variant 4 comes round to the
    // first again.
    const int v = (variant - 1) % 3;
    const uint32_t seed = 900U + static_cast<uint32_t>(v) * 17U;
    std::vector<float> out(static_cast<size_t>(Samples(lengths[v])));
    WhiteNoise noise(seed);
    LowPass blastFilter, rumbleFilter, swellFilter;
    // Higher variants start deeper, at 80, 72 and 64 Hz.
    Sweep sub(80.0f - 8.0f * v, 32.0f, 0.25f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        // The swell below draws a second noise value for each sample. Leaving that draw out would
        // shift the noise sequence for all the other layers.
        const float n = noise.Next();
        // Slow random swells make the rumble roll rather than hiss.
        const float swell = 0.6f + 0.8f * swellFilter.Process(noise.Next() * 20.0f, 3.0f);
        const float blast = blastFilter.Process(n, 400.0f + 5000.0f * Decay(t, 0.04f)) * 2.2f * Decay(t, 0.12f);
        const float rumble = rumbleFilter.Process(n, rumbleCutoffs[v]) * 5.0f * Decay(t, sustains[v]) * swell;
        const float low = sub.Next(t) * Decay(t, sustains[v] * 0.8f);
        out[i] = Saturate((blast + rumble + low + n * Decay(t, 0.004f)) * 1.7f);
    }
    // The debris gets denser with the variant, at 20, 26 or 32 clicks, and starts within the first
    // 55 percent of the sound.
    AddDebris(out, seed + 1U, 20 + 6 * v, 0.05f, lengths[v] * 0.55f, 0.35f);
    // Finish fades only the last 0.03 s. The rumble is still sounding near the end, so it gets a
    // quarter of a second here.
    FadeEnds(out, 0.0005f, 0.25f);
    Normalise(out, 0.97f);
    return out;
}

std::vector<float> MakeKlaxon() {
    // Two tones alternating every 0.2 s, each with a soft attack so the switch does not click.
    std::vector<float> out(static_cast<size_t>(Samples(0.8f)));
    Oscillator low, high, wobble;
    LowPass tone;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        // The 0.8 s hold four segments, numbered 0 to 3, with the lower tone on the even ones.
        const int segment = static_cast<int>(t / 0.2f);
        const float inSegment = t - static_cast<float>(segment) * 0.2f;
        // Rises over the first 8 ms of a segment and falls over its last 12 ms. At 4 ms it stands
        // at one half.
        const float envelope = std::min(1.0f, inSegment / 0.008f) * std::min(1.0f, (0.2f - inSegment) / 0.012f);
        const float vibrato = 1.0f + 0.006f * wobble.Sine(7.0f);
        // Both oscillators advance on every sample, including the one not heard, so each tone
        // keeps its phase through the other's turn.
        const float a = low.Square(660.0f * vibrato), b = high.Square(880.0f * vibrato);
        const float wave = segment % 2 == 0 ? a : b;
        out[i] = tone.Process(wave, 3000.0f) * envelope * 0.8f;
    }
    return Finish(out, 0.7f);
}

std::vector<float> MakeClick() {
    std::vector<float> out(static_cast<size_t>(Samples(0.09f)));
    Sweep pitch(2400.0f, 1300.0f, 0.01f);
    WhiteNoise noise(101U);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        // The noise dies away about ten times faster than the tone, leaving a sharp tick at the
        // front of a short falling chirp.
        out[i] = pitch.Next(t) * Decay(t, 0.014f) + noise.Next() * 0.5f * Decay(t, 0.0015f);
    }
    return Finish(out, 0.8f);
}

}  // namespace mediagen
