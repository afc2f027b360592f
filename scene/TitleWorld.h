// TitleWorld: the live backdrop of the title and stage-select screens: the title map and the player's jeep
// under the title camera, with the title music. Loaded on a TitleParent's loading thread, updated and drawn by
// Title and StageSelect, released by the TitleParent when it is made and when it goes (and once more at
// process exit). It holds nothing itself: it drives the singletons of the engine, the combatants and the maps.
// There are no enemies, no light decay and a shadow pass for the player alone.
//
// The player is the player manager's, made and placed by the title map.
#pragma once

class TitleWorld {
public:
    static TitleWorld& GetInstance();

    // Loading thread: light, resource lists, toon shader, camera, the title map with its player, music.
    void Load();
    // Empties what Load filled (the map stays until the next map replaces it or the game world drops it).
    void Release();
    // One frame of the title world; main thread.
    void Update();
    // Shadow pass and toon pass; main thread, inside the frame's scene begin and end.
    void Draw();
    // The title mesh list, then the title sound list.
    void LoadResources();

private:
    TitleWorld();
    ~TitleWorld();
    TitleWorld(const TitleWorld&) = delete;
    TitleWorld& operator=(const TitleWorld&) = delete;
};
