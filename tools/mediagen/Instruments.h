// The instruments the music is played on. Each renders one note (or hit) from its start, release included.
#pragma once

#include <vector>

namespace mediagen {

std::vector<float> Kick();
std::vector<float> Snare();
std::vector<float> HiHat(bool open);
std::vector<float> Crash();
std::vector<float> Tom(float frequency);
std::vector<float> HandDrumLow();
std::vector<float> HandDrumHigh();
std::vector<float> Shaker();

std::vector<float> Bass(int note, float seconds, float brightness);
std::vector<float> Lead(int note, float seconds, float brightness);
std::vector<float> Flute(int note, float seconds);
std::vector<float> Pluck(int note, float seconds);
std::vector<float> Pad(const std::vector<int>& notes, float seconds);
std::vector<float> Stab(const std::vector<int>& notes, float seconds);
std::vector<float> Drone(int note, float seconds);

}  // namespace mediagen
