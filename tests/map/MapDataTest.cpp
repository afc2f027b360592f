// The map's files read into a map: ground, objects on it, boundary values, player line and enemy queue.
#include "combat/enemies/EnemyManager.h"
#include "engine/camera/CameraManager.h"
#include "map/MapBase.h"
#include "map/MapHolder.h"
#include "map/MapObjectBase.h"
#include "tests/map/MapFolderFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class MapDataTest : public MapFolderTest {
protected:
    // A map with the data file `mapData` and the object rows `rows`, loaded.
    std::unique_ptr<MapBase> LoadMap(const std::string& mapData, const std::string& rows) {
        Write("data/txt/mapdata/objects.csv", rows);
        Write("data/txt/mapdata/test.txt", mapData);
        auto map = std::make_unique<MapBase>();
        map->LoadMapData("data/txt/mapdata/test.txt");
        return map;
    }

    const std::string kMapData =
        "ground:data/map/ground.x\ncoll:data/map/ground.x\nobject:data/txt/mapdata/objects.csv\n"
        "boundary:max=40:dis=3000";  // no line break after the last entry
};

TEST_F(MapDataTest, ObjectsOfASmallMapStandOnItsGround) {
    const std::string rows =
        "//,kind,key,x,z,rot,offset,push,hit,name,material\n"
        "drum,drum,120,-40,random,0,6,6,drum,metal\n"
        "leftgate,gatewing,-50,20,0,4,0,17.5,gate,metal\n"
        "notbreak,rock,30,-60,random,0,5.5,7,rock,other\n";
    const std::unique_ptr<MapBase> map = LoadMap(kMapData, rows);
    ASSERT_NE(map->GetGroundMesh(), nullptr);
    EXPECT_EQ(map->GetCollisionMesh(), map->GetGroundMesh());
    EXPECT_EQ(map->GetSegmentsPerSide(), 40);
    EXPECT_FLOAT_EQ(map->GetAreaHalfSize(), 3000.0f);

    ASSERT_EQ(map->GetObjectCount(), 3u);
    EXPECT_EQ(map->GetObjects()[0]->name, "drum");
    const MapObjectBase& gate = *map->GetObjects()[1];
    EXPECT_EQ(gate.name, "gate");
    EXPECT_NEAR(gate.position.x, -50.0f, 1e-6f);
    EXPECT_NEAR(gate.position.z, 20.0f, 1e-6f);
    EXPECT_NEAR(gate.position.y, GroundHeight(-50.0f) + 4.0f, 1e-4f);
    EXPECT_FLOAT_EQ(gate.GetSphereRadius(), 17.5f);
    EXPECT_EQ(gate.material, MapObjectBase::kMetal);
    EXPECT_NE(const_cast<MapObjectBase&>(gate).GetDrawMesh(), nullptr);
    EXPECT_NE(const_cast<MapObjectBase&>(gate).GetCollisionMesh(), nullptr);

    const MapObjectBase& rock = *map->GetObjects()[2];
    EXPECT_NEAR(rock.position.y, GroundHeight(30.0f), 1e-4f);
    EXPECT_FLOAT_EQ(rock.GetCollisionRadius(), 5.5f);
    EXPECT_EQ(rock.material, MapObjectBase::kOther);
    // "random" is a whole degree, and the same on every load (the loading thread starts its sequence anew).
    const float turned = rock.rotation.y;
    EXPECT_EQ(turned, std::floor(turned));
    EXPECT_GE(turned, 0.0f);
    EXPECT_LT(turned, 360.0f);
    plat::SeedRandom(1);
    EXPECT_EQ(LoadMap(kMapData, rows)->GetObjects()[2]->rotation.y, turned);
}

TEST_F(MapDataTest, ObjectsReadBeforeTheGroundStandAtHeightZero) {
    const std::unique_ptr<MapBase> map = LoadMap("object:data/txt/mapdata/objects.csv\nground:data/map/ground.x\n",
                                                 "notbreak,rock,30,-60,0,3,5.5,7,rock,other\n");
    ASSERT_NE(map->GetGroundMesh(), nullptr);
    ASSERT_EQ(map->GetObjectCount(), 1u);
    EXPECT_EQ(map->GetObjects()[0]->position.y, 0.0f);
    EXPECT_TRUE(Logged({"objects.csv", "no ground"}));

    // Off the ground's edge the drop ray misses: y stays 0 and the ground offset is not applied.
    const std::unique_ptr<MapBase> off = LoadMap(kMapData, "notbreak,rock,300,0,0,3,5.5,7,rock,other\n");
    EXPECT_EQ(off->GetObjects()[0]->position.y, 0.0f);
}

TEST_F(MapDataTest, BadRowsAreSkippedOrKeepTheirDefaults) {
    const std::unique_ptr<MapBase> map = LoadMap(kMapData,
                                                 "notbreak,rock,1,2,0,0,1,1,short\n"            // 9 columns
                                                 "crate,rock,1,2,0,0,1,1,crate,other\n"         // unknown kind
                                                 "Notbreak,rock,1,2,0,0,1,1,caps,other\n"       // kinds keep case
                                                 "//x,rock,1,2,0,0,1,1,notcomment,other\n"      // not a comment
                                                 "//\n"                                         // a comment alone
                                                 "notbreak,rock,abc,2,xyz,0,1,1,bad,plastic\n"  // bad numbers
                                                 "notbreak,rock,,7,,0,1,1,empty,other,extra,fields\n");
    EXPECT_TRUE(Logged({"data/txt/mapdata/objects.csv:1: an object row of 9 of its 10 columns: the material"}));
    EXPECT_TRUE(Logged({"data/txt/mapdata/objects.csv:2: objects of kind \"crate\" are not made"}));
    EXPECT_TRUE(Logged({"data/txt/mapdata/objects.csv:3: objects of kind \"Notbreak\" are not made"}));
    EXPECT_TRUE(Logged({"data/txt/mapdata/objects.csv:6: the x \"abc\" is not a number: it keeps its value"}));
    EXPECT_TRUE(Logged({"data/txt/mapdata/objects.csv:6: the rotation \"xyz\" is not a number"}));
    ASSERT_EQ(map->GetObjectCount(), 3u);
    // A row without its material still makes its object, which keeps the material it was made with.
    EXPECT_EQ(map->GetObjects()[0]->name, "short");
    EXPECT_EQ(map->GetObjects()[0]->material, MapObjectBase::kMetal);
    // Numbers that do not parse leave the constructor's values; an unknown material is metal.
    const MapObjectBase& bad = *map->GetObjects()[1];
    EXPECT_EQ(bad.name, "bad");
    EXPECT_EQ(bad.position.x, 0.0f);
    EXPECT_EQ(bad.rotation.y, 0.0f);
    EXPECT_FLOAT_EQ(bad.position.z, 2.0f);
    EXPECT_EQ(bad.material, MapObjectBase::kMetal);
    // Empty fields are dropped before the columns are counted: the later columns move up.
    const MapObjectBase& shifted = *map->GetObjects()[2];
    EXPECT_EQ(shifted.name, "extra");
    EXPECT_FLOAT_EQ(shifted.position.x, 7.0f);

    // Two "object" entries: only the second file's objects remain.
    Write("data/txt/mapdata/second.csv", "notbreak,rock,3,4,0,0,1,1,second,other");
    Write("data/txt/mapdata/test.txt", kMapData + "\nobject:data/txt/mapdata/second.csv");
    MapBase twice;
    twice.LoadMapData("data/txt/mapdata/test.txt");
    ASSERT_EQ(twice.GetObjectCount(), 1u);
    EXPECT_EQ(twice.GetObjects()[0]->name, "second");
}

TEST_F(MapDataTest, AMapDataOrObjectFileThatGivesNothingIsWarnedOfByName) {
    struct Case {
        const char* mapData;
        const char* rows;
        const char* warning;
    };
    const Case cases[] = {
        {"", "", "data/txt/mapdata/test.txt: has no entries: the map has no ground, objects or boundary"},
        {" \r\n", "", "data/txt/mapdata/test.txt: has no entries"},
        {"object:data/txt/mapdata/objects.csv", "", "data/txt/mapdata/objects.csv: has no object rows"},
        {"object:data/txt/mapdata/objects.csv", "//,kind,key\n", "data/txt/mapdata/objects.csv: has no object rows"},
        // Cut short: the names of the files it gives end early.
        {"ground:data/map/gro", "", "data/txt/mapdata/test.txt:1: the ground mesh data/map/gro does not load"},
        {"\ncoll:data/ma", "", "data/txt/mapdata/test.txt:2: the collision mesh data/ma does not load"},
        {"object:data/txt/map", "", "data/txt/mapdata/test.txt:1: the object file data/txt/map cannot be opened"},
        {"ground", "", "data/txt/mapdata/test.txt:1: a ground entry without a mesh path"},
        {"floor:data/map/ground.x", "", "data/txt/mapdata/test.txt:1: \"floor:data/map/ground.x\" is not a map data"},
    };
    for (const Case& c : cases) {
        log_.clear();
        const std::unique_ptr<MapBase> map = LoadMap(c.mapData, c.rows);
        EXPECT_EQ(map->GetObjectCount(), 0u);
        EXPECT_TRUE(Logged({c.warning})) << c.warning;
    }
    // The title's map data has a ground and nothing else: nothing to warn of.
    log_.clear();
    LoadMap("ground:data/map/ground.x\ncoll:data/map/ground.x\n", "");
    EXPECT_TRUE(log_.empty()) << log_.front();
}

// The part of each path before its NUL byte names a file the map would otherwise read: the ground and the
// object rows are not taken from it, and the warnings show the whole path.
TEST_F(MapDataTest, AMapDataPathHoldingANulByteReadsNothingAndIsWarnedOfWhole) {
    using namespace std::string_literals;
    const std::unique_ptr<MapBase> map =
        LoadMap("ground:data/map/ground.x\0.bak\nobject:data/txt/mapdata/objects.csv\0\n"s,
                "drum,drum,120,-40,0,0,6,6,drum,metal\n");
    EXPECT_EQ(map->GetGroundMesh(), nullptr);
    EXPECT_EQ(map->GetObjectCount(), 0u);
    EXPECT_TRUE(Logged({"data/txt/mapdata/test.txt:1: the ground mesh data/map/ground.x\\x00.bak does not load"}));
    EXPECT_TRUE(
        Logged({"cannot load the mesh data/map/ground.x: the path \"data/map/ground.x\\x00.bak\" holds a NUL byte"}));
    EXPECT_TRUE(
        Logged({"data/txt/mapdata/objects.csv\\x00: cannot be opened (the path \"data/txt/mapdata/objects.csv\\x00\" "
                "holds a NUL byte): read as empty"}));
    EXPECT_TRUE(
        Logged({"data/txt/mapdata/test.txt:2: the object file data/txt/mapdata/objects.csv\\x00 cannot be opened"}));
}

TEST_F(MapDataTest, AStageWhoseMapDataLacksAnEntryItNeedsSaysWhich) {
    Write("data/txt/playerdata/stage01.csv", "0,-250,0,game");
    // Cut short after its ground: no objects, and no boundary, so the play area has no size.
    Write("data/txt/mapdata/stage01data.txt", "ground:data/map/ground.x\ncoll:data/map/ground.x\n");
    MapHolder::GetInstance().CreateMap("stage01");
    EXPECT_TRUE(Logged({"data/txt/mapdata/stage01data.txt: has no object entry"}));
    EXPECT_TRUE(Logged({"data/txt/mapdata/stage01data.txt: has no boundary entry", "starts outside"}));
    EXPECT_FALSE(Logged({"has no ground entry"}));

    log_.clear();
    Write("data/txt/mapdata/objects.csv", "notbreak,rock,30,-60,0,0,5.5,7,rock,other");
    Write("data/txt/mapdata/stage01data.txt", kMapData);
    MapHolder::GetInstance().CreateMap("stage01");
    EXPECT_FALSE(Logged({"stage01data.txt: has no"}));
}

TEST_F(MapDataTest, TheBoundaryEntryKeepsItsValuesSane) {
    struct Case {
        const char* entry;
        std::int32_t segments;  // after boundary:max=40:dis=3000 and then the entry
        float halfSize;
    };
    const Case cases[] = {
        {"boundary:dis=1200:max=24", 24, 1200.0f},
        {"boundary:dis=abc", 40, 3000.0f},
        {"boundary:dis=inf", 40, 3000.0f},
        {"boundary:dis=nan", 40, 3000.0f},
        {"boundary:dis=0x10", 40, 0.0f},  // decimal only: "0", then the rest ignored
        {"boundary:dis=1e39", 40, 3000.0f},
        {"boundary:dis=12.5m", 40, 12.5f},
        {"boundary:max=0", 0, 3000.0f},
        {"boundary:max=-5", 0, 3000.0f},
        {"boundary:max=1001", MapBase::kMaxSegmentsPerSide, 3000.0f},
        {"boundary:max=2147483647", MapBase::kMaxSegmentsPerSide, 3000.0f},
        {"boundary:max=2147483648", 40, 3000.0f},  // out of range: the value stays
        {"boundary:max=99999999999999999999999", 40, 3000.0f},
        {"boundary:max=many", 40, 3000.0f},
        {"boundary:max:dis", 40, 3000.0f},
        {"boundary:boundary=7:size=9", 40, 3000.0f},
    };
    for (const Case& c : cases) {
        Write("data/txt/mapdata/test.txt", "boundary:max=40:dis=3000\n" + std::string(c.entry));
        MapBase map;
        map.LoadMapData("data/txt/mapdata/test.txt");
        EXPECT_EQ(map.GetSegmentsPerSide(), c.segments) << c.entry;
        EXPECT_EQ(map.GetAreaHalfSize(), c.halfSize) << c.entry;
    }
}

TEST_F(MapDataTest, ABadBoundaryValueIsWarnedOfByFileAndLine) {
    const struct {
        const char* entry;
        const char* warning;
    } cases[] = {
        {"boundary:dis=1e309",
         "data/txt/mapdata/test.txt:2: boundary dis=1e309 is not a decimal number: the area "
         "stays 3000"},
        {"boundary:max=many",
         "data/txt/mapdata/test.txt:2: boundary max=many is not a 32-bit count: the posts stay 40"},
        {"boundary:max=5000", "data/txt/mapdata/test.txt:2: boundary max=5000 is out of 0..1000: 1000 posts per side"},
        {"boundary:size", "data/txt/mapdata/test.txt:2: boundary field \"size\" is not name=value: ignored"},
    };
    for (const auto& c : cases) {
        log_.clear();
        Write("data/txt/mapdata/test.txt", "boundary:max=40:dis=3000\n" + std::string(c.entry));
        MapBase map;
        map.LoadMapData("data/txt/mapdata/test.txt");
        EXPECT_TRUE(Logged({c.warning})) << c.entry << (log_.empty() ? "" : ": " + log_.front());
    }
}

TEST_F(MapDataTest, AnObjectRowWithFewerColumnsMakesItsObjectWithTheConstructorsValuesForTheRest) {
    struct Case {
        const char* row;
        float x, z, rotation, offset, push, hit;
        const char* name;
        const char* warning;  // after "objects.csv:1: "
    };
    const Case cases[] = {
        {"drum,rock,50,60", 50, 60, 0, 0, 0, 0, "", "an object row of 4 of its 10 columns: the rotation and later"},
        {"drum,rock,70,80,0,0,6,6,drum", 70, 80, 0, 0, 6, 6, "drum", "of 9 of its 10 columns: the material"},
        {"notbreak,rock,30", 30, 0, 0, 0, 0, 0, "", "of 3 of its 10 columns: the z and later"},
        {"notbreak,rock", 0, 0, 0, 0, 0, 0, "", "of 2 of its 10 columns: the x and later"},
        {"notbreak", 0, 0, 0, 0, 0, 0, "", "of 1 of its 10 columns: the mesh key and later"},
        {"notbreak,rock,1,2,45,3,4,5,tall", 1, 2, 45, 3, 4, 5, "tall", "of 9 of its 10 columns"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        log_.clear();
        const std::unique_ptr<MapBase> map = LoadMap(kMapData, c.row);
        ASSERT_EQ(map->GetObjectCount(), 1u);
        const MapObjectBase& object = *map->GetObjects()[0];
        EXPECT_EQ(object.position.x, c.x);
        EXPECT_EQ(object.position.z, c.z);
        EXPECT_EQ(object.rotation.y, c.rotation);
        EXPECT_EQ(object.groundOffset, c.offset);
        EXPECT_EQ(object.GetCollisionRadius(), c.push);
        EXPECT_EQ(object.GetSphereRadius(), c.hit);
        EXPECT_EQ(object.name, c.name);
        EXPECT_EQ(object.material, MapObjectBase::kMetal);
        EXPECT_EQ(object.flags, MapObjectFlag::kActive | MapObjectFlag::kCollidable);
        // Placed on the ground like any other object.
        EXPECT_NEAR(object.position.y, GroundHeight(c.x) + c.offset, 1e-4f);
        EXPECT_TRUE(Logged({"data/txt/mapdata/objects.csv:1: ", c.warning}));
    }
    // A full row says nothing.
    log_.clear();
    LoadMap(kMapData, "notbreak,rock,1,2,45,3,4,5,tall,other");
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(MapDataTest, PlayerLineAndEnemyQueue) {
    Write("data/txt/playerdata/p.csv", "//,x,z,rot,action\n0,-250,0,game\n1,2,3,wait\n5,6,random,game");
    Write("data/txt/enemydata/e.csv", "//,type,x,z,rot,action\njeep,400,450,221,attack\ntank,0,650,180,wait\n");
    MapBase map;
    map.LoadPlayerData("data/txt/playerdata/p.csv");
    map.LoadEnemyData("data/txt/enemydata/e.csv");
    EXPECT_EQ(map.GetPlayerLine(), "5,6,random,game");
    EXPECT_EQ(map.GetEnemyLines(), (std::vector<std::string>{"jeep,400,450,221,attack", "tank,0,650,180,wait"}));

    // A comment with a blank after the slashes is two entries: the word after the blank becomes a row.
    Write("data/txt/playerdata/p.csv", "0,-250,0,game\n// start\n//,only,a,comment");
    MapBase commented;
    commented.LoadPlayerData("data/txt/playerdata/p.csv");
    EXPECT_EQ(commented.GetPlayerLine(), "start");

    MapBase missing;
    missing.LoadPlayerData("data/txt/playerdata/none.csv");
    EXPECT_EQ(missing.GetPlayerLine(), "");
    EXPECT_TRUE(Logged({"none.csv"}));

    // A file without a start line (empty, or comments only) leaves the line empty and says so.
    for (const char* text : {"", "//,x,z,rot,action\n"}) {
        Write("data/txt/playerdata/p.csv", text);
        log_.clear();
        MapBase empty;
        empty.LoadPlayerData("data/txt/playerdata/p.csv");
        EXPECT_EQ(empty.GetPlayerLine(), "");
        EXPECT_TRUE(Logged({"data/txt/playerdata/p.csv: has no player start line"})) << text;
    }
}

TEST_F(MapDataTest, RowsOutsideThePlayAreaAreKeptAndWarnedOfByFileAndLine) {
    Write("data/txt/mapdata/test.txt", "boundary:max=40:dis=1200");
    Write("data/txt/enemydata/e.csv",
          "//,type,x,z,rot,action\njeep,1e30,0,0,attack\ntank,0,-1201,0,wait\njeep,1200,-1200,0,wait\n"
          "plane,abc,5,0,object\nboat,1e30,0,0,wait");
    Write("data/txt/playerdata/p.csv", "//,x,z,rot,action\n0,5000,0,game");
    MapBase map;
    map.LoadMapData("data/txt/mapdata/test.txt");
    map.LoadPlayerData("data/txt/playerdata/p.csv");
    map.LoadEnemyData("data/txt/enemydata/e.csv");
    EXPECT_EQ(map.GetEnemyLines().size(), 5u);
    EXPECT_EQ(map.GetEnemyLines()[0], "jeep,1e30,0,0,attack");
    EXPECT_EQ(map.GetPlayerLine(), "0,5000,0,game");
    EXPECT_TRUE(
        Logged({"data/txt/enemydata/e.csv:2: the enemy at x 1e+30, z 0 stands outside the play area "
                "(x and z within 1200 of the centre)"}));
    EXPECT_TRUE(Logged({"data/txt/enemydata/e.csv:3: the enemy at x 0, z -1201 stands outside"}));
    EXPECT_TRUE(Logged({"data/txt/playerdata/p.csv:2: the player start at x 0, z 5000 stands outside"}));
    // The edge is inside; a column that is no number counts as the creator's 0; a row that makes no enemy is
    // warned of for its type alone.
    EXPECT_FALSE(Logged({"e.csv:4:"}));
    EXPECT_FALSE(Logged({"e.csv:5:"}));
    EXPECT_FALSE(Logged({"e.csv:6:", "outside"}));

    // Without a play area (the title's map data has no boundary) nothing is outside it.
    log_.clear();
    MapBase title;
    title.LoadEnemyData("data/txt/enemydata/e.csv");
    EXPECT_FALSE(Logged({"outside"}));
}

TEST_F(MapDataTest, AnEnemyFileWithoutRowsOrWithAnUnknownTypeOrAShortRowIsWarnedOfByName) {
    // An unknown type keeps its row, which still takes its turn when the rows are handed out; so does a row cut
    // short, whose enemy keeps its own values for the fields it lacks.
    Write("data/txt/enemydata/e.csv", "jeep,1,2\n\x01garbage,3,4\ntank,5,6,90,wait");
    log_.clear();
    MapBase map;
    map.LoadEnemyData("data/txt/enemydata/e.csv");
    EXPECT_EQ(map.GetEnemyLines().size(), 3u);
    EXPECT_TRUE(Logged({"data/txt/enemydata/e.csv:2: \"\\x01garbage\" is no enemy type"}));
    EXPECT_FALSE(Logged({"e.csv:1:", "is no enemy type"}));
    EXPECT_FALSE(Logged({"e.csv:3:", "is no enemy type"}));
    EXPECT_TRUE(Logged({"data/txt/enemydata/e.csv:1: 3 of an enemy row's 5 fields"}));
    EXPECT_FALSE(Logged({"e.csv:3:", "fields"}));

    for (const char* text : {"", "//,type,x,z,rot,action\n"}) {
        Write("data/txt/enemydata/e.csv", text);
        log_.clear();
        MapBase empty;
        empty.LoadEnemyData("data/txt/enemydata/e.csv");
        EXPECT_TRUE(empty.GetEnemyLines().empty());
        EXPECT_TRUE(Logged({"data/txt/enemydata/e.csv: has no enemy rows"})) << text;
    }
}

TEST_F(MapDataTest, AStageHandsItsEnemyRowsOutWithTheFileAndLineTheyCameFrom) {
    Write("data/txt/mapdata/objects.csv", "notbreak,rock,30,-60,0,0,5.5,7,rock,other");
    Write("data/txt/mapdata/stage01data.txt", kMapData);
    Write("data/txt/playerdata/stage01.csv", "0,-250,0,game");
    Write("data/txt/enemydata/stage01.csv", "//,type,x,z,rot,action\njeep,10,abc,0,attack\n");
    MapHolder::GetInstance().CreateMap("stage01");
    EXPECT_TRUE(
        Logged({"data/txt/enemydata/stage01.csv:2: enemy line \"jeep,10,abc,0,attack\": z \"abc\" is not a "
                "number"}));
    MapHolder::GetInstance().ReleaseMap();
    EnemyManager::GetInstance().Clear();
}

TEST_F(MapDataTest, TheHolderMakesMapsByNameAndKeepsItsMapForAnUnknownName) {
    Write("data/txt/mapdata/objects.csv", "notbreak,rock,30,-60,0,0,5.5,7,rock,other");
    Write("data/txt/mapdata/stage01data.txt", kMapData);
    Write("data/txt/playerdata/stage01.csv", "0,-250,0,game");
    MapHolder& holder = MapHolder::GetInstance();
    holder.CreateMap("stage01");
    MapBase* first = holder.GetMap();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetCurrentMap(), first);
    EXPECT_EQ(first->GetSkyMesh(), nullptr);  // no data/map/sky.x here: the sky is not drawn
    EXPECT_EQ(first->GetPlayerLine(), "0,-250,0,game");
    ASSERT_EQ(first->GetObjectCount(), 1u);
    const std::weak_ptr<MapObjectBase> firstRock = first->GetObjects()[0];

    for (const char* unknown : {"stage04", "Stage01", ""}) {
        holder.CreateMap(unknown);
        EXPECT_EQ(holder.GetMap(), first) << unknown;
    }
    EXPECT_FALSE(firstRock.expired());

    // The same name makes a fresh map; the old one and its objects are gone once the new one is made.
    holder.CreateMap("stage01");
    EXPECT_TRUE(firstRock.expired());
    ASSERT_NE(holder.GetMap(), nullptr);
    EXPECT_EQ(holder.GetMap()->GetObjectCount(), 1u);

    holder.ReleaseMap();
    EXPECT_EQ(holder.GetMap(), nullptr);
    EXPECT_EQ(GetCurrentMap(), nullptr);
}

TEST_F(MapDataTest, UpdateDropsInactiveObjectsAndCentresTheSkyOnTheEye) {
    const std::unique_ptr<MapBase> map = LoadMap(kMapData,
                                                 "notbreak,rock,1,0,0,0,1,1,a,other\n"
                                                 "notbreak,rock,2,0,0,0,1,1,b,other\n"
                                                 "notbreak,rock,3,0,0,0,1,1,c,other\n"
                                                 "notbreak,rock,4,0,0,0,1,1,d,other\n");
    ASSERT_EQ(map->GetObjectCount(), 4u);
    // Two inactive neighbours go in one pass; the others keep their order.
    map->GetObjects()[1]->flags &= static_cast<std::uint8_t>(~MapObjectFlag::kActive);
    map->GetObjects()[2]->flags &= static_cast<std::uint8_t>(~MapObjectFlag::kActive);
    CameraManager::GetInstance().CreateCamera();
    CameraManager::GetInstance().GetCamera()->SetEye({10.0f, 20.0f, -30.0f});
    map->Update();
    ASSERT_EQ(map->GetObjectCount(), 2u);
    EXPECT_EQ(map->GetObjects()[0]->name, "a");
    EXPECT_EQ(map->GetObjects()[1]->name, "d");
    EXPECT_EQ(map->GetObjects()[1]->GetWorldMatrix().Translation(), map->GetObjects()[1]->position);
    plat::Matrix sky = plat::MatrixScaling(16.0f, 16.0f, 16.0f);
    sky.SetTranslation({10.0f, 20.0f - 114.0f, -30.0f});
    EXPECT_EQ(map->GetSkyMatrix(), sky);
}

}  // namespace
