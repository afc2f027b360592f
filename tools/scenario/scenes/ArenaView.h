// A stage played with a chosen set of enemies, for the `arena STAGE KIND...` test scenes and the frame benchmark:
// the drive view of the stage (DriveView.h) with the stage's own enemies taken away and the listed ones placed
// on a ring 120 units around the player's start, evenly spaced from straight ahead of the player, each facing
// the player; each frame the enemies update after the player, as the game world runs them, and the ones made
// during the frame join the live list at its end; they are drawn after the player in both passes.
//
// A kind is "jeep", "tank" or "plane", optionally with the action its enemy line gives it after a colon
// ("tank:wait"); without one a jeep waits (its trigger makes it attack the player this near), a tank attacks and
// a plane flies.
#pragma once

#include <string>
#include <vector>

namespace scenario {

// The enemy lines of the kinds, around the point (x, z): none when a kind is not one of the three.
bool ArenaLines(const std::vector<std::string>& kinds, float x, float z, std::vector<std::string>& lines);

// False (with a warning) when the stage cannot be driven or a kind is unknown.
bool LoadArenaView(const std::string& stage, const std::vector<std::string>& kinds);
// The enemies, then the drive view.
void ReleaseArenaView();
void UpdateArenaView();
void DrawArenaView();

}  // namespace scenario
