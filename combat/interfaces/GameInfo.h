// GameInfo: the one record through which the parts of a mission tell each other which stage is played, what its
// mission text says and whether the mission has failed or been completed. It holds no logic: the stage-select
// menu writes the stage key, the game world's load clears the flags and fills the mission text, the player's
// death and the out-of-area warning raise the failed flag, the scripts of stages 1 and 2 the complete flag, and
// the play scene turns a raised flag into the next scene (complete first, so complete wins when both are up).
//
// No lock: the stage key is written on the main thread before the loading thread starts; the flags are cleared
// and the text filled on the loading thread while the main thread only draws the loading screen; the rest runs
// on the main thread. The parent scene's loading flag, read under its mutex, orders the two.
#pragma once

#include <cstdint>
#include <string>

class GameInfo {
public:
    // Made on first use (safely from either thread) with an empty text, "stage01" and both flags 0.
    static GameInfo& GetInstance();

    // The mission text of the current stage key: the last entry of "data/txt/mission/mission0N.txt" for
    // "stage0N" (N 1 to 3), its bytes unconverted. A key outside those three, a file that cannot be opened or
    // an empty file leave the text as it was. Runs on the loading thread, in the game world's load.
    void LoadMissionText();

    std::string missionText;           // the current stage's mission text
    std::string stageKey = "stage01";  // "stage01", "stage02" or "stage03"
    // Writers store exactly 0 or 1, readers test for non-zero; cleared only by the game world's load.
    std::int32_t missionFailed = 0;
    std::int32_t missionComplete = 0;

private:
    GameInfo() = default;
    GameInfo(const GameInfo&) = delete;
    GameInfo& operator=(const GameInfo&) = delete;
};
