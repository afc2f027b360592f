// The three looping music tracks (data/Sound/BGM/): a calm desert title theme, a 120 bpm mission drive and a
// 140 bpm boss theme. Each is a whole number of bars; what rings past the last bar is folded into the first, so
// the loop point is seamless.
#pragma once

#include <vector>

namespace mediagen {

struct MusicTrack {
    int beatsPerMinute;
    int bars;  // of four beats
    std::vector<float> samples;
};

MusicTrack MakeTitleTheme();    // 80 bpm, 20 bars: 60 s
MusicTrack MakeMissionTheme();  // 120 bpm, 32 bars: 64 s
MusicTrack MakeBossTheme();     // 140 bpm, 28 bars: 48 s

}  // namespace mediagen
