// EnemyManager: owns every enemy vehicle of the current game world. It makes enemies from enemy lines (type, x,
// z, heading or "random", action), keeps the ones made since the last frame's end in the spawn list until the
// game world moves them to the end of the live list, runs the live ones every frame, decides what a bullet's or
// a blast's damage does to an enemy, deletes the enemies whose active flag went clear (only jeeps ever clear it:
// destroyed tanks and planes stay in the live list as wrecks), and counts the kills. The live list is what the
// characters' push-out, the bullets and the camera walk (it is installed as the live-enemy list).
//
// Singleton made on first use. AddFromCsvLine and Clear run on the loading thread while a game world loads,
// when the main thread does not touch the lists; everything else on the main thread. No lock.
#pragma once

#include "combat/interfaces/LiveEnemies.h"

#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

class CharaBase;
class EnemyActionBase;

class EnemyManager {
public:
    // Where an enemy kind writes its own state (the scenario runner's dump gives it one), field by field in
    // the order written.
    class StateSink {
    public:
        // The behaviour state, which the dump names by its class.
        virtual void Behaviour(const EnemyActionBase* state) = 0;
        virtual void Number(const char* key, float value) = 0;
        virtual void Count(const char* key, std::int64_t value) = 0;
        virtual void Null(const char* key) = 0;

    protected:
        ~StateSink() = default;
    };

    // What is one enemy kind's own, one row per kind: the rest of what a new kind needs is listed at the top of
    // EnemyActionBase.h.
    struct Kind {
        // The enemy line's first field, which the made enemy keeps as its type.
        const char* type;
        // A new enemy with the values the enemy lines do not set.
        CharaBase* (*create)();
        // Its part frames, once it stands where its line put it.
        void (*placeParts)(CharaBase& enemy);
        // The action of an arena test scene's enemy of this kind whose word names none.
        const char* arenaAction;
        // Its own fields of the dump, after the ones every enemy has; nothing for an enemy of another kind.
        void (*writeState)(const CharaBase& enemy, StateSink& sink);
    };
    // The kinds, "jeep", "tank" and "plane".
    static const std::vector<Kind>& Kinds();
    // The kind of `type` (an enemy line's first field); null for none.
    static const Kind* FindKind(const std::string& type);

    // The thresholds of a hit's reaction: above kAttackAbove the enemy fights back, down to 1 it smokes.
    static constexpr int kAttackAbove = 50;
    // The flash of a kill: the light's brightness offset.
    static constexpr float kKillFlash = 0.2f;

    static EnemyManager& GetInstance();

    // Deletes every live enemy in order, then every spawned one. The kill count stays.
    void Clear();
    // One frame of every live enemy, in list order; an enemy whose active flag is clear is deleted instead.
    void Update();
    // Makes one enemy from an enemy line, drops it onto the ground and appends it to the spawn list. A line
    // whose type is not "jeep", "tank" or "plane", or that holds only empty fields, makes nothing. Its warnings
    // name `file` and `lineNumber`, where the line came from.
    void AddFromCsvLine(const std::string& line, const std::string& file = {}, int lineNumber = 0);
    // Whether `type` (an enemy line's first field) is one the factory makes.
    static bool IsEnemyType(const std::string& type) { return FindKind(type) != nullptr; }
    // The fields of an enemy line: type, x, z, rotation about y, action. A shorter line leaves the rest as the
    // enemy's creator set them.
    static constexpr std::size_t kLineFields = 5;
    // The game world's step after the camera and the lights: the spawned enemies join the end of the live list,
    // in the order they were made.
    void MoveSpawnedToLive();
    // The world's shadow pass: every live enemy's shadow, in list order.
    void DrawShadows() const;
    // The world's main pass, every live enemy in list order: the vehicle, its wreck's broken parts, its bullets,
    // and a wreck's burning splinters.
    void Draw() const;
    // The live enemies that are not wrecks, plus every spawned enemy.
    std::uint32_t GetEnemyNum() const;
    // "attack", "wait", "object" or "fly": the enemy's own setter of that behaviour (what it does depends on the
    // vehicle); any other name changes nothing.
    static void SetAction(CharaBase& enemy, const std::string& action);
    // After a bullet or a blast has lowered the enemy's hit points: above 50 it attacks, 1 to 50 it smokes, at
    // 0 or below it is destroyed, the light flashes and the kill is counted.
    void OnHit(CharaBase& enemy);

    const LiveEnemyList& GetLiveList() const { return live_; }
    const LiveEnemyList& GetSpawnList() const { return spawned_; }
    std::int32_t GetKillCount() const { return killCount_; }
    void SetKillCount(std::int32_t kills) { killCount_ = kills; }

private:
    EnemyManager();
    ~EnemyManager();
    EnemyManager(const EnemyManager&) = delete;
    EnemyManager& operator=(const EnemyManager&) = delete;

    static void DeleteAll(LiveEnemyList& list);
    static void UpdateEnemy(CharaBase& enemy);

    LiveEnemyList live_;     // owned; updated, hit and drawn, in the order the enemies joined
    LiveEnemyList spawned_;  // owned; made since the last frame's end
    std::int32_t killCount_ = 0;
};
