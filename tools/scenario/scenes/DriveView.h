// A stage played as the game world plays it, for the `drive NAME` test scenes and the frame benchmark: the map
// view of the stage (MapView.h) with the player's jeep the map's loader places at its start line, the
// third-person camera following it, and each frame the world's update in the game's order (the map, the player
// with its bullets and effects, the camera behaviour, the sound listener at the eye) and its draw (the player
// and its casings in the shadow pass, the player with its bullets in the main pass). No enemies yet.
#pragma once

#include <functional>
#include <string>

namespace scenario {

// False (with a warning) when the stage has no map or its loader made no player.
bool LoadDriveView(const std::string& stage, double* createMapSeconds = nullptr);
// The map view with its player (the camera forgets it first).
void ReleaseDriveView();
// `afterPlayer`, when given, runs right after the player's update, before the camera's (where a world updates its
// enemies).
void UpdateDriveView(const std::function<void()>& afterPlayer = {});
// `shadowExtras` and `mainExtras`, when given, draw after the player in the shadow pass and in the main pass.
void DrawDriveView(const std::function<void()>& shadowExtras = {}, const std::function<void()>& mainExtras = {});

}  // namespace scenario
