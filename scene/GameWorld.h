// GameWorld: everything a mission needs, loaded on a GameParent's loading thread, released by the GameParent
// when it is made and when it goes (and once more at process exit), and updated and drawn by the mission
// scenes. It holds nothing itself: it drives the singletons of the engine, the combatants and the maps.
#pragma once

class GameWorld {
public:
    static GameWorld& GetInstance();

    // Loading thread: resource lists, light, toon shader, camera, the chosen stage's map with its player and
    // first enemies, the mission text and the music.
    void Load();
    // Empties everything that Load filled; the kill count and the mission record stay.
    void Release();
    // One frame of the mission world; main thread.
    void Update();
    // Shadow pass and toon pass; main thread, inside the frame's scene begin and end.
    void Draw();
    // The game mesh, texture and sound lists, in that order.
    void LoadResources();

private:
    GameWorld();
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;
};
