/*
 * Plays a drive view with a chosen ring of enemies in place of the stage's own. LoadArenaView
 * loads the stage, empties the enemy manager and feeds it one text line per kind, which ArenaLines
 * builds around the player. Updating and drawing hand the enemies to the drive view as callbacks,
 * so they run at its fixed points within the frame. The enemies live in the EnemyManager
 * singleton, so only one arena can exist at a time.
 */
#include "ArenaView.h"

#include "DriveView.h"
#include "combat/enemies/EnemyManager.h"
#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "engine/graphics/SpriteQueue.h"
#include "engine/util/Angles.h"
#include "platform/log/Log.h"

#include <cmath>
#include <cstdio>

namespace scenario {

namespace {

constexpr float kRingRadius = 120.0f;

// "kind" or "kind:action" into its two parts, the action defaulted by the kind's row; false for an unknown kind.
bool SplitKind(const std::string& word, std::string& kind, std::string& action) {
    // Without a colon, substr gets npos and takes the whole word. The action is all that follows
    // the first colon, so "tank:" gives an empty action and not the kind's default.
    const std::size_t colon = word.find(':');
    kind = word.substr(0, colon);
    const EnemyManager::Kind* found = EnemyManager::FindKind(kind);
    if (!found) return false;
    action = colon == std::string::npos ? found->arenaAction : word.substr(colon + 1);
    return true;
}

// The fields are kind, x, z, heading in degrees and action. A lone jeep around (0, 0) becomes
// "jeep,0.000,120.000,180.000,wait" when its action is wait.
std::string EnemyLine(const std::string& kind, const std::string& action, float x, float z, float heading) {
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, ",%.3f,%.3f,%.3f,", static_cast<double>(x), static_cast<double>(z),
                  static_cast<double>(heading));
    return kind + numbers + action;
}

}  // namespace

bool ArenaLines(const std::vector<std::string>& kinds, float x, float z, std::vector<std::string>& lines) {
    lines.clear();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        std::string kind, action;
        if (!SplitKind(kinds[i], kind, action)) {
            plat::LogWarning("scene", "arena: no enemy kind \"%s\" (jeep, tank or plane)", kinds[i].c_str());
            return false;
        }
        // Four kinds stand at 0, 90, 180 and 270 degrees. The third lands at about (x, z - 120),
        // and its heading of 180 + 180 wraps to 0, which looks back at the centre.
        const float around = 360.0f * static_cast<float>(i) / static_cast<float>(kinds.size());
        const float radians = around * kRadiansPerDegree;
        const float ex = x + std::sin(radians) * kRingRadius;
        const float ez = z + std::cos(radians) * kRingRadius;
        // Facing the player: the heading of the way back to the ring's centre.
        lines.push_back(EnemyLine(kind, action, ex, ez, std::fmod(around + 180.0f, 360.0f)));
    }
    return true;
}

bool LoadArenaView(const std::string& stage, const std::vector<std::string>& kinds) {
    if (!LoadDriveView(stage)) return false;
    EnemyManager& enemies = EnemyManager::GetInstance();
    // Comes after the load, so that enemies the stage brought along are removed, and before the
    // new lines are added.
    enemies.Clear();
    enemies.SetKillCount(0);
    // Not null here, since LoadDriveView fails when the stage made no player.
    const Player* player = PlayerManager::GetInstance().GetPlayer();
    std::vector<std::string> lines;
    if (!ArenaLines(kinds, player->GetPosition().x, player->GetPosition().z, lines)) return false;
    for (const std::string& line : lines) enemies.AddFromCsvLine(line);
    enemies.MoveSpawnedToLive();
    return true;
}

void ReleaseArenaView() {
    // The markers an update queued and no frame drew point at textures that go with the view.
    SpriteQueue::GetInstance().Clear();
    EnemyManager::GetInstance().Clear();
    ReleaseDriveView();
}

void UpdateArenaView() {
    EnemyManager& enemies = EnemyManager::GetInstance();
    // The enemies move after the player and before the camera. Spawned ones join the live list
    // only once the whole update is over.
    UpdateDriveView([&] { enemies.Update(); });
    enemies.MoveSpawnedToLive();
}

void DrawArenaView() {
    const EnemyManager& enemies = EnemyManager::GetInstance();
    DrawDriveView([&] { enemies.DrawShadows(); }, [&] { enemies.Draw(); });
}

}  // namespace scenario
