// Stand-ins for the enemy tests: the vehicle tests' scratch data folder with small data files for the jeep, the
// tank and the plane, a flat ground at y = 0 installed as the current map, the enemy list emptied before and
// after each test (and uninstalled after it), and the player placed where the enemies aim (its whole body-matrix history at its position).
#pragma once

#include "combat/enemies/EnemyManager.h"
#include "combat/interfaces/EnemyHitReport.h"
#include "combat/interfaces/LiveEnemies.h"
#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "engine/graphics/Light.h"
#include "tests/combat/VehicleFixtures.h"

#include <gtest/gtest.h>

namespace enemy_testing {

class EnemyTest : public vehicle_testing::VehicleFolderTest {
protected:
    void SetUp() override {
        VehicleFolderTest::SetUp();
        Write("data/txt/vehicledata/JeepData.txt", "mesh:coll=data/map/box.x\nsphereradius:2\n");
        Write("data/txt/vehicledata/PlaneData.txt", "mesh:coll=data/map/box.x\nheight:2.6\nsphereradius:16");
        Write("data/txt/vehicledata/TankData.txt",
              "mesh:body=data/map/box.x\noffset:barrett=0,0.1,-0.4\noffset:turret=0,0.7,1.3\nheight:1.6\n"
              "sphereradius:5.2");
        map_.ground = ground_;
        EnemyManager::GetInstance().Clear();
        EnemyManager::GetInstance().SetKillCount(0);
        Light::GetInstance().brightnessOffset = 0.0f;
    }
    // The other tests run without the enemy list: no live enemies, hits reported to no one.
    void TearDown() override {
        EnemyManager::GetInstance().Clear();
        SetLiveEnemies(nullptr);
        SetEnemyHitReceiver({});
        VehicleFolderTest::TearDown();
    }

    static EnemyManager& Enemies() { return EnemyManager::GetInstance(); }

    // The player standing at `position`, where the enemies see it.
    Player& PlayerStanding(const plat::Vec3& position) {
        Player& player = PlayerAt(position);
        player.bodyHistory.fill(player.GetPartMatrix(Player::kBodyMatrix));
        return player;
    }

    // One enemy from `line`, moved into the live list; null when the line made none.
    template <typename Enemy>
    Enemy* Add(const std::string& line) {
        Enemies().AddFromCsvLine(line);
        Enemies().MoveSpawnedToLive();
        if (Enemies().GetLiveList().empty()) return nullptr;
        return dynamic_cast<Enemy*>(Enemies().GetLiveList().back());
    }
};

}  // namespace enemy_testing
