// The three music tracks, sequenced on a grid of sixteenth notes. Every note is mixed into a circular buffer
// exactly one loop long, and the reverb runs over the loop twice, so the end flows into the start.
#include "Music.h"

#include <string>

#include "Instruments.h"
#include "Synth.h"

namespace mediagen {
namespace {

// A note in a phrase: start and length in eighth notes from the phrase start, MIDI note number.
struct PhraseNote {
    int start;
    int length;
    int note;
};

// Sounds collect in two buffers, each exactly one loop long. dry_ holds them at full level, while
// send_ holds the share of each that goes to the reverb. Mixdown reads both, so a sound placed
// after that call is missing from the returned track.
class Arrangement {
public:
    // With 44100 samples a second, the three tempos give whole beats: 33075 samples at 80 bpm,
    // 22050 at 120 and 18900 at 140. A tempo that does not divide evenly is rounded down, which
    // shortens the loop slightly.
    Arrangement(int beatsPerMinute, int bars)
        : samplesPerBeat_(kSampleRate * 60 / beatsPerMinute),
          bars_(bars),
          dry_(samplesPerBeat_ * 4 * bars, true),
          send_(samplesPerBeat_ * 4 * bars, true) {}

    // Multiplying before dividing keeps rounding errors from adding up. At 80 bpm a sixteenth is
    // 8268.75 samples: step 1 lands on 8268, yet step 4 lands exactly on the beat at 33075.
    int SixteenthSample(int bar, int step) const { return (bar * 16 + step) * samplesPerBeat_ / 4; }
    float SixteenthSeconds() const { return static_cast<float>(samplesPerBeat_) / 4 / kSampleRate; }
    int Bars() const { return bars_; }

    // The reverb amount scales only the copy in send_, so changing it never alters the direct
    // level. Zero leaves the sound completely dry, as the bass lines use it.
    void Play(int bar, int step, const std::vector<float>& sound, float gain, float reverb) {
        dry_.Add(SixteenthSample(bar, step), sound, gain);
        send_.Add(SixteenthSample(bar, step), sound, gain * reverb);
    }

    // A drum pattern of 16 steps: any character but '.' is a hit; 'X' plays louder.
    void Pattern(int bar, const std::string& steps, const std::vector<float>& sound, float gain, float reverb) {
        // A longer string is cut at 16 steps so that it cannot spill into the next bar, and a
        // shorter one leaves the remaining steps silent.
        for (int step = 0; step < 16 && step < static_cast<int>(steps.size()); ++step)
            if (steps[static_cast<size_t>(step)] != '.')
                Play(bar, step, sound, steps[static_cast<size_t>(step)] == 'X' ? gain * 1.3f : gain, reverb);
    }

    // The voice is any callable that takes a MIDI note and a length in seconds, and it runs once
    // for each note. An eighth is two sixteenths, so a length of 3 at 80 bpm asks for 0.1875 * 2 *
    // 3 = 1.125 s.
    template <typename Voice>
    void Phrase(int bar, const std::vector<PhraseNote>& notes, int transpose, float gain, float reverb, Voice voice) {
        // A start beyond the first bar carries over: 19 becomes two bars and three eighths, hence
        // bar + 2, step 6.
        for (const PhraseNote& n : notes)
            Play(bar + n.start / 8, (n.start % 8) * 2, voice(n.note + transpose, SixteenthSeconds() * 2 * n.length),
                 gain, reverb);
    }

    // peak: the calm title theme sits lower than the mission music, which the game plays at the same volume.
    std::vector<float> Mixdown(float roomSeconds, float feedback, float wet, float peak) {
        // The tail is added to the dry buffer index by index, so both buffers must keep the same
        // length.
        const std::vector<float> tail = Reverb(send_.Samples(), roomSeconds, feedback, true);
        std::vector<float> out = dry_.Samples();
        // A loop holds over a million samples, and a float total would lose the small ones as it
        // grew.
        double sum = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            out[i] += tail[i] * wet;
            sum += out[i];
        }
        // The saturated saws leave a small offset; removing the loop's mean keeps the loop seamless.
        const float offset = static_cast<float>(sum / static_cast<double>(out.size()));
        for (float& s : out) s -= offset;
        // Only the loudest peaks reach the knee of the saturation: a few dB of limiting, no audible distortion.
        Normalise(out, 1.3f);
        for (float& s : out) s = Saturate(s);
        // Saturation changes the peak, so the final level can only be set after it.
        Normalise(out, peak);
        return out;
    }

private:
    // Must stay declared before the two buffers: members are initialised in declaration order, and
    // the buffer lengths are computed from this value.
    int samplesPerBeat_;
    int bars_;
    MixBuffer dry_;
    MixBuffer send_;
};

// A triad in root position: three semitones up for the minor third or four for the major, then the
// fifth at seven. Chord(48, true) gives 48, 51, 55.
std::vector<int> Chord(int root, bool minor) { return {root, root + (minor ? 3 : 4), root + 7}; }

}  // namespace

// The themes are 32 eighths long, so each fills four bars. Bars 0 to 3 have no melody, the plucked
// theme enters at 4, the flute counter joins at 8, the second theme takes over at 12, and the
// first returns at 16.
MusicTrack MakeTitleTheme() {
    // D Phrygian dominant: a slow, warm desert theme on plucked strings, a flute, hand drums and a drone.
    constexpr int kBpm = 80, kBars = 20;
    Arrangement song(kBpm, kBars);
    // One chord per bar, picked by bar % 4. The bar count has to stay a multiple of four, or the
    // cycle would break where the loop restarts.
    const std::vector<std::vector<int>> chords = {Chord(50, false), {51, 55, 58}, Chord(50, false), Chord(48, true)};
    const std::vector<PhraseNote> themeA = {{0, 2, 69},  {2, 1, 67},  {3, 1, 66},  {4, 2, 67},  {6, 2, 69},
                                            {8, 3, 70},  {11, 1, 69}, {12, 3, 67}, {15, 1, 66}, {16, 2, 69},
                                            {18, 1, 66}, {19, 1, 63}, {20, 4, 62}, {24, 2, 60}, {26, 1, 62},
                                            {27, 1, 63}, {28, 4, 62}};
    const std::vector<PhraseNote> themeB = {{0, 3, 74},  {3, 1, 72},  {4, 2, 70},  {6, 2, 69},  {8, 2, 67},
                                            {10, 2, 70}, {12, 4, 69}, {16, 2, 66}, {18, 2, 67}, {20, 2, 69},
                                            {22, 1, 70}, {23, 1, 69}, {24, 2, 67}, {26, 2, 66}, {28, 4, 62}};
    const std::vector<PhraseNote> counter = {{0, 8, 69}, {8, 8, 70}, {16, 8, 69}, {24, 8, 67}};
    const auto pluck = [](int note, float seconds) { return Pluck(note, seconds); };
    const auto flute = [](int note, float seconds) { return Flute(note, seconds); };
    for (int bar = 0; bar < kBars; ++bar) {
        // The last two bars and the first four use the thin drum patterns, so the loop point falls
        // inside one quiet stretch of six bars.
        const bool sparse = bar < 4 || bar >= 18;
        song.Play(bar, 0, Pad(chords[static_cast<size_t>(bar % 4)], song.SixteenthSeconds() * 16), 0.8f, 0.5f);
        // Each drone spans 64 sixteenths, which is four bars, so the next one starts just as that
        // length runs out.
        if (bar % 4 == 0) song.Play(bar, 0, Drone(38, song.SixteenthSeconds() * 64), 0.55f, 0.3f);
        song.Pattern(bar, sparse ? "x.........x....." : "x.....x...x.....", HandDrumLow(), 0.55f, 0.2f);
        song.Pattern(bar, sparse ? "....x.......x..." : "....x.x.....x.xx", HandDrumHigh(), 0.3f, 0.3f);
        if (!sparse) song.Pattern(bar, "..x...x...x...x.", Shaker(), 0.35f, 0.2f);
    }
    for (int bar : {4, 8, 16}) song.Phrase(bar, themeA, 0, 0.55f, 0.45f, pluck);
    song.Phrase(8, counter, 0, 0.28f, 0.6f, flute);
    song.Phrase(12, themeB, 0, 0.42f, 0.6f, flute);
    // The first theme returns an octave down as an accompaniment to the flute, which plays over
    // the same four bars.
    song.Phrase(12, themeA, -12, 0.35f, 0.4f, pluck);
    return {kBpm, kBars, song.Mixdown(0.045f, 0.86f, 0.55f, 0.72f)};
}

// The arrangement grows every eight bars: rhythm and pads alone, the first lead at 8, the second
// lead with an arpeggio at 16, and the first lead doubled in octaves at 24.
MusicTrack MakeMissionTheme() {
    // E minor drive: four-bar cycle Em C D B under a saw lead, rolling eighth-note bass and a steady backbeat.
    constexpr int kBpm = 120, kBars = 32;
    Arrangement song(kBpm, kBars);
    // Indexed by bar % 4 together with chords. Each root lies two octaves below its chord's root,
    // as 40 does below 64, so the two tables must be changed together.
    const int roots[4] = {40, 36, 38, 35};
    const std::vector<std::vector<int>> chords = {Chord(64, true), Chord(60, false), Chord(62, false),
                                                  Chord(59, false)};
    const std::vector<PhraseNote> leadA = {{0, 2, 76},  {2, 2, 79},  {4, 3, 83},  {7, 1, 81},  {8, 2, 79},
                                           {10, 2, 76}, {12, 2, 79}, {14, 2, 81}, {16, 3, 78}, {19, 1, 76},
                                           {20, 2, 74}, {22, 2, 78}, {24, 2, 78}, {26, 2, 75}, {28, 4, 71}};
    const std::vector<PhraseNote> leadB = {{0, 3, 83},  {3, 1, 81},  {4, 2, 79},  {6, 2, 76},  {8, 2, 76},  {10, 1, 79},
                                           {11, 1, 81}, {12, 4, 84}, {16, 2, 81}, {18, 2, 78}, {20, 2, 74}, {22, 2, 81},
                                           {24, 3, 83}, {27, 1, 81}, {28, 2, 78}, {30, 2, 75}};
    const auto lead = [](int note, float seconds) { return Lead(note, seconds, 1.0f); };
    const std::vector<float> kick = Kick(), snare = Snare(), hat = HiHat(false), openHat = HiHat(true);
    for (int bar = 0; bar < kBars; ++bar) {
        const int chord = bar % 4;
        song.Pattern(bar, bar % 2 ? "X.......x.x....." : "X.......x.......", kick, 0.9f, 0.05f);
        // The fourth bar of each cycle adds hits on steps 14 and 15, which lead into the next
        // cycle.
        song.Pattern(bar, bar % 4 == 3 ? "....x.......x.xx" : "....x.......x...", snare, 0.6f, 0.2f);
        // Step 14 is left empty because the open hat plays there.
        song.Pattern(bar, "x.x.x.x.x.x.x...", hat, 0.35f, 0.05f);
        song.Pattern(bar, "..............x.", openHat, 0.3f, 0.1f);
        if (bar % 8 == 0) song.Play(bar, 0, Crash(), 0.35f, 0.3f);
        for (int eighth = 0; eighth < 8; ++eighth) {
            // The third and seventh eighths jump up an octave: bar 0 plays 40 40 52 40 40 40 52
            // 40.
            const int note = roots[chord] + (eighth % 4 == 2 ? 12 : 0);
            song.Play(bar, eighth * 2, Bass(note, song.SixteenthSeconds() * 1.6f, 0.8f), 0.55f, 0.0f);
        }
        // The pad steps back from bar 8 on, where the lead comes in.
        const float padGain = bar < 8 ? 0.5f : 0.35f;
        song.Play(bar, 0, Pad(chords[static_cast<size_t>(chord)], song.SixteenthSeconds() * 15), padGain, 0.4f);
        if (bar >= 16)
            for (int step = 0; step < 16; step += 2) {
                // Walks through the three chord tones an octave up, starting afresh in each bar.
                // Bar 16 plays 76 79 83 76 79 83 76 79.
                const int tone = chords[static_cast<size_t>(chord)][static_cast<size_t>((step / 2) % 3)] + 12;
                song.Play(bar, step, Stab({tone}, song.SixteenthSeconds()), 0.35f, 0.3f);
            }
    }
    for (int bar : {8, 12}) song.Phrase(bar, leadA, 0, 0.45f, 0.35f, lead);
    for (int bar : {16, 20}) song.Phrase(bar, leadB, 0, 0.45f, 0.35f, lead);
    // Two octaves of the same line sound together here, so each is played at 0.3 instead of the
    // 0.45 used for a single lead.
    for (int bar : {24, 28}) song.Phrase(bar, leadA, 12, 0.3f, 0.35f, lead);
    for (int bar : {24, 28}) song.Phrase(bar, leadA, 0, 0.3f, 0.35f, lead);
    return {kBpm, kBars, song.Mixdown(0.03f, 0.78f, 0.35f, 0.89f)};
}

MusicTrack MakeBossTheme() {
    // C minor tension: Cm Db Ab G over a sixteenth-note bass ostinato, four-on-the-floor kick, tom fills and brass
    // stabs, the lead entering in the second half.
    constexpr int kBpm = 140, kBars = 28;
    Arrangement song(kBpm, kBars);
    const int roots[4] = {36, 37, 32, 31};
    const std::vector<std::vector<int>> chords = {Chord(60, true), Chord(61, false), Chord(56, false),
                                                  Chord(55, false)};
    // Semitones above the bar's root, one per sixteenth. Over root 36, steps 2, 6 and 10 sound 48,
    // step 12 sounds 37 and step 14 sounds 43.
    const int ostinato[16] = {0, 0, 12, 0, 0, 0, 12, 0, 0, 0, 12, 0, 1, 0, 7, 0};
    const std::vector<PhraseNote> lead = {{0, 2, 72},  {2, 2, 75},  {4, 3, 79},  {7, 1, 77},  {8, 3, 80},  {11, 1, 79},
                                          {12, 2, 77}, {14, 2, 73}, {16, 2, 75}, {18, 2, 72}, {20, 2, 75}, {22, 2, 80},
                                          {24, 4, 79}, {28, 1, 77}, {29, 1, 75}, {30, 1, 74}, {31, 1, 71}};
    const auto leadVoice = [](int note, float seconds) { return Lead(note, seconds, 1.3f); };
    const std::vector<float> kick = Kick(), snare = Snare(), hat = HiHat(false);
    const std::vector<float> highTom = Tom(180.0f), midTom = Tom(130.0f), lowTom = Tom(95.0f);
    for (int bar = 0; bar < kBars; ++bar) {
        const int chord = bar % 4;
        // For these four bars the kick, snare and stabs drop out, while hat and bass carry on. Bar
        // 23 is also a fill, so its toms still play.
        const bool breakdown = bar >= 20 && bar < 24;
        const bool fill = bar % 4 == 3;
        if (!breakdown) song.Pattern(bar, fill ? "X...x...x...x.x." : "X...x...x...x...", kick, 0.95f, 0.05f);
        // In a fill bar the snare gives up step 12, because the toms run down over steps 12 to 15.
        if (!breakdown) song.Pattern(bar, fill ? "....x..........." : "....x.......x...", snare, 0.6f, 0.2f);
        song.Pattern(bar, "xxXxxxXxxxXxxxXx", hat, 0.22f, 0.05f);
        if (fill) {
            song.Pattern(bar, "............x...", highTom, 0.5f, 0.2f);
            song.Pattern(bar, ".............x..", midTom, 0.55f, 0.2f);
            song.Pattern(bar, "..............xx", lowTom, 0.6f, 0.2f);
        }
        if (bar % 8 == 0) song.Play(bar, 0, Crash(), 0.35f, 0.3f);
        for (int step = 0; step < 16; ++step)
            song.Play(bar, step, Bass(roots[chord] + ostinato[step], song.SixteenthSeconds() * 0.8f, 1.0f), 0.5f, 0.0f);
        if (bar >= 4 && !breakdown)
            for (int step : {0, 3, 6})
                song.Play(bar, step, Stab(chords[static_cast<size_t>(chord)], song.SixteenthSeconds() * 1.5f), 0.7f,
                          0.3f);
        // The exact opposite of the stab condition above, so every bar has either stabs or a pad
        // and never both.
        if (breakdown || bar < 4)
            song.Play(bar, 0, Pad(chords[static_cast<size_t>(chord)], song.SixteenthSeconds() * 15), 0.6f, 0.4f);
    }
    for (int bar : {12, 16}) song.Phrase(bar, lead, 0, 0.45f, 0.3f, leadVoice);
    song.Phrase(24, lead, 12, 0.35f, 0.3f, leadVoice);
    song.Phrase(24, lead, 0, 0.3f, 0.3f, leadVoice);
    return {kBpm, kBars, song.Mixdown(0.028f, 0.75f, 0.3f, 0.89f)};
}

}  // namespace mediagen
