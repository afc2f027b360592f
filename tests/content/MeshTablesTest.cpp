// The data tables under data/txt: every path they name exists with its exact spelling, and every table obeys
// the rules of its reader (white-space entries, fields split with the game's SplitString, comments only in
// .csv rows). The paths are collected by walking the tables themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "MeshContent.h"
#include "platform/text/Utf8.h"

namespace {

namespace fs = std::filesystem;
using mesh_test::Entries;
using mesh_test::Fields;

// These names are the stems of the per-stage files: "stage01" leads to mapdata/stage01data.txt,
// mapdata/stage01object.csv and enemydata/stage01.csv. The checks that add the title map index
// entries 0 to 2 directly, so at least three names must stay here.
const std::vector<std::string> kStages = {"stage01", "stage02", "stage03"};

// An entry counts as a comment only if its first comma field is exactly "//". Entries are cut at
// white space, so a remark has to be written without blanks: in "//,old row" the part after the
// blank would become an entry of its own and be read as data.
bool IsComment(const std::string& entry) {
    const std::vector<std::string> fields = Fields(entry, ",");
    return !fields.empty() && fields[0] == "//";
}

// Rows are returned whole and in file order, not split, so that a failing check can print the row
// and callers can take back() as the last row that is not a comment.
std::vector<std::string> DataRows(const std::string& path) {
    std::vector<std::string> rows;
    for (const std::string& entry : Entries(path)) {
        if (!IsComment(entry)) rows.push_back(entry);
    }
    return rows;
}

// A tower's mesh-path entry names a folder; the game appends these files to it.
std::vector<std::string> TowerFiles(const std::string& folder) {
    // A folder gives 48 paths: these two and 46 numbered parts. The part numbers carry no leading
    // zero (Parts1.x to Parts46.x), unlike break01.x.
    std::vector<std::string> files = {folder + "/all.x", folder + "/break01.x"};
    for (int n = 1; n <= 46; ++n) files.push_back(folder + "/Parts" + std::to_string(n) + ".x");
    return files;
}

// Every path named by a table, with the table that names it.
std::vector<std::pair<std::string, std::string>> PathsNamedByTables() {
    // Each block below follows the syntax of one family of tables. Duplicates are kept, so a path
    // named by two tables is checked and reported once for each of them.
    std::vector<std::pair<std::string, std::string>> paths;
    auto add = [&](const std::string& path, const std::string& table) { paths.push_back({path, table}); };
    for (const char* vehicle : {"JeepData", "TankData", "PlaneData"}) {
        const std::string table = std::string("data/txt/vehicledata/") + vehicle + ".txt";
        const mesh_test::VehicleData data = mesh_test::ReadVehicleData(table);
        for (const auto& [word, path] : data.meshes) add(path, table);
        for (const auto& [name, path] : data.textures) add(path, table);
    }
    // The title map has a map table like the stages but no enemy or object table, so it stays out
    // of kStages. It must be spelled as a std::string here, since a braced list in a range-for
    // needs one element type.
    for (const std::string& map : {std::string("title"), kStages[0], kStages[1], kStages[2]}) {
        const std::string table = "data/txt/mapdata/" + map + "data.txt";
        for (const std::string& entry : Entries(table)) {
            const std::vector<std::string> fields = Fields(entry, ":");
            // The size test comes first, so a short entry is passed over before its second field
            // is read. A "boundary" entry holds key=value settings rather than a path. For
            // "object" only the .csv file itself is added; its rows are checked by
            // ObjectRowsUseKnownKindsKeysAndScriptNames.
            if (fields.size() >= 2 && (fields[0] == "ground" || fields[0] == "coll" || fields[0] == "object")) {
                add(fields[1], table);
            }
        }
    }
    for (const char* table : {"data/txt/mapdata/objectmeshpath.txt", "data/txt/mapdata/objectcollmeshpath.txt"}) {
        for (const std::string& entry : Entries(table)) {
            const std::vector<std::string> fields = Fields(entry, ":");
            if (fields.size() < 2) continue;
            // The search matches only the draw-mesh table: in "objectcollmeshpath" the letters
            // "coll" stand between "object" and "meshpath". The tower entry of the collision table
            // is therefore added unchanged, as a file, while the one in the draw table is expanded
            // by TowerFiles.
            if (std::string(table).find("objectmeshpath") != std::string::npos && fields[0] == "tower") {
                for (const std::string& file : TowerFiles(fields[1])) add(file, table);
            } else {
                add(fields[1], table);
            }
        }
    }
    for (const char* table :
         {"data/txt/GameMeshDataPath.txt", "data/txt/TitleMeshDataPath.txt", "data/txt/GameTexDataPath.txt"}) {
        // These lists have no separators: the whole entry is the path.
        for (const std::string& entry : Entries(table)) add(entry, table);
    }
    for (const char* table : {"data/txt/GameSoundDataPath.txt", "data/txt/TitleSoundDataPath.txt",
                              "data/txt/BGM/TitleBGM.txt", "data/txt/BGM/GameBGM.txt"}) {
        // The path is the first field in both the sound and the music lists. With at(0) an entry
        // that splits into nothing throws and fails the test, where [0] would be undefined
        // behaviour.
        for (const std::string& entry : Entries(table)) add(Fields(entry, ":").at(0), table);
    }
    for (const char* table : {"data/txt/titlemenu/firstscene.txt", "data/txt/titlemenu/stageselect.txt"}) {
        for (const std::string& entry : Entries(table)) {
            // A menu entry is a chain of key=value fields, and every "path" among them is
            // collected, so one entry can add several files. Fields with other keys, such as
            // "id=gamescene", are passed over.
            for (const std::string& field : Fields(entry, ":")) {
                const std::vector<std::string> kv = Fields(field, "=");
                if (kv.size() == 2 && kv[0] == "path") add(kv[1], table);
            }
        }
    }
    return paths;
}

TEST(ContentTables, EveryPathTheTablesNameExistsWithExactCase) {
    const auto paths = PathsNamedByTables();
    // Without this floor the loop would pass with nothing to check if the tables came back empty
    // or their syntax stopped matching the walk above.
    ASSERT_GT(paths.size(), 100u);
    for (const auto& [path, table] : paths) {
        EXPECT_TRUE(mesh_test::FileExistsExactCase(path)) << path << " (named by " << table << ")";
    }
}

// Files the game opens by a fixed name rather than through a table.
TEST(ContentTables, FilesTheGameNamesItselfExist) {
    // sky.x and Sky.x are two separate checks, because the comparison is exact in case.
    for (const char* path :
         {"data/map/sky.x", "data/map/Sky.x", "data/map/desert_tex02.jpg", "data/map/object/BreakDrum02.x",
          "data/map/object/GasTank_break.x", "data/chara/jeep/TireMarks02.png", "data/bullet/jet2.png",
          "data/chara/splinter01.x", "data/bullet/Tank_Bullet02.x", "data/bullet/cartridge_ver2.x"}) {
        EXPECT_TRUE(mesh_test::FileExistsExactCase(path)) << path;
    }
}

// The length of the allowed character at `at` of a data file: printable ASCII, a tab or a line break; in a
// mission text, which the player reads, also a whole UTF-8 character but the byte order mark. 0 for any other.
std::size_t AllowedCharacterLength(const std::string& bytes, std::size_t at, bool missionText) {
    const auto u = static_cast<unsigned char>(bytes[at]);
    // The upper bound leaves out 127, the delete control character, and every byte of a multi-byte
    // UTF-8 character, since those are 128 or more.
    if (u == '\n' || u == '\r' || u == '\t' || (u >= 32 && u < 127)) return 1;
    // The byte order mark is itself a well-formed three-byte UTF-8 character, so it has to be
    // refused before the general length is asked for, and it is refused at any position, not just
    // the start. Near the end of the text compare() uses the bytes that are left and simply finds
    // them unequal.
    if (!missionText || bytes.compare(at, 3, "\xEF\xBB\xBF") == 0) return 0;
    return plat::Utf8CharacterLength(bytes, at);
}

// The tables are plain ASCII; the mission texts join their words with no-break spaces (an entry holds no blank).
TEST(ContentTables, TablesArePlainAsciiAndMissionTextsWholeUtf8WithoutByteOrderMark) {
    for (const auto& entry : fs::recursive_directory_iterator("data/txt")) {
        if (!entry.is_regular_file()) continue;
        const std::string bytes = mesh_test::ReadBytes(entry.path().string());
        EXPECT_FALSE(bytes.empty()) << entry.path();
        // Only the file's immediate folder decides this, so a file in a folder below "mission"
        // would be held to plain ASCII.
        const bool missionText = entry.path().parent_path().filename() == "mission";
        // The step is the length of the character just accepted: a no-break space (C2 A0) moves
        // `at` by 2 in a mission text, while in a table its first byte gives 0. The assertion on 0
        // also ends the loop, which would otherwise stay on the same byte for ever.
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t length = AllowedCharacterLength(bytes, at, missionText);
            ASSERT_NE(length, 0u) << entry.path() << ": byte " << at << " is not allowed there";
            at += length;
        }
    }
}

TEST(ContentTables, KeyFilesHoldNoCommentsAndNoEmptyFields) {
    // Key files have no comment syntax: a "//" entry would be read as data. An empty field shifts columns.
    for (const auto& entry : fs::recursive_directory_iterator("data/txt")) {
        if (!entry.is_regular_file()) continue;
        const bool csv = entry.path().extension() == ".csv";
        for (const std::string& e : Entries(entry.path().string())) {
            // The search covers the whole entry, so a doubled slash inside a path fails as well.
            // Rows in .csv files are exempt because DataRows drops their comments.
            if (!csv) {
                EXPECT_EQ(e.find("//"), std::string::npos) << entry.path() << ": " << e;
            }
            EXPECT_EQ(e.find(",,"), std::string::npos) << entry.path() << ": " << e;
            EXPECT_EQ(e.find("::"), std::string::npos) << entry.path() << ": " << e;
        }
    }
}

TEST(ContentTables, VehicleFilesFillEverySlot) {
    // The keys each vehicle file must define. An empty list, like the plane's textures, demands
    // nothing.
    struct Case {
        const char* file;
        std::vector<std::string> meshes, offsets, textures;
    };
    const std::vector<Case> cases = {
        {"JeepData",
         {"body", "tire", "turretxy", "turretz", "breaktire", "break", "coll"},
         {"tire0", "tire1", "tire2", "tire3", "turretxy", "turretz"},
         {"muzzleflash", "alignment"}},
        {"TankData",
         {"body", "caterpillar", "barrett", "turret", "breakbody", "breakbarrett", "coll"},
         {"barrett", "turret"},
         {"muzzleflash"}},
        {"PlaneData", {"body", "pro", "coll"}, {"pro01", "pro02", "pro03", "pro04"}, {}},
    };
    for (const Case& c : cases) {
        const mesh_test::VehicleData data =
            mesh_test::ReadVehicleData(std::string("data/txt/vehicledata/") + c.file + ".txt");
        for (const std::string& word : c.meshes) EXPECT_TRUE(data.meshes.count(word)) << c.file << " mesh " << word;
        for (const std::string& name : c.offsets) EXPECT_TRUE(data.offsets.count(name)) << c.file << " offset " << name;
        for (const std::string& name : c.textures) EXPECT_TRUE(data.textures.count(name)) << c.file << " tex " << name;
        // Together with the presence checks above, equal counts mean the file has exactly the
        // listed words: the jeep has 7, and an eighth fails here. Offsets and textures are checked
        // for presence only, so extra names there are accepted.
        EXPECT_EQ(data.meshes.size(), c.meshes.size()) << c.file << ": an unknown word would replace the body";
        EXPECT_GT(data.height, 0) << c.file;
        EXPECT_GT(data.collradius, 0) << c.file;
        EXPECT_GT(data.sphereradius, 0) << c.file;
    }
    // Fixed by the jeep's ground following and the tank's airborne test and boss camera.
    EXPECT_FLOAT_EQ(mesh_test::ReadVehicleData("data/txt/vehicledata/JeepData.txt").height, 0.33f);
    const float tank_height = mesh_test::ReadVehicleData("data/txt/vehicledata/TankData.txt").height;
    EXPECT_GE(tank_height, 1.5f);
    EXPECT_LT(tank_height, 2.5f);
}

TEST(ContentTables, MapDataGivesGroundBeforeObjectsAndAPlayArea) {
    for (const std::string& map : {std::string("title"), kStages[0], kStages[1], kStages[2]}) {
        const std::vector<std::string> entries = Entries("data/txt/mapdata/" + map + "data.txt");
        // Positions in the entry list, with -1 for "not seen". A stage without an object entry
        // also fails the order check below, since -1 is never greater than the ground's position.
        int ground = -1, object = -1;
        // Both settings start at zero, and strtof and atoi return zero for text that is no number,
        // so a missing boundary entry and an unreadable value fail the same checks. The stage
        // tests read `dis` as half the side of the play area and divide by `max`, the posts per
        // side.
        float dis = 0;
        int max = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            const std::vector<std::string> fields = Fields(entries[i], ":");
            if (fields[0] == "ground") ground = static_cast<int>(i);
            if (fields[0] == "object") object = static_cast<int>(i);
            if (fields[0] != "boundary") continue;
            for (size_t f = 1; f < fields.size(); ++f) {
                const std::vector<std::string> kv = Fields(fields[f], "=");
                if (kv.size() == 2 && kv[0] == "dis") dis = std::strtof(kv[1].c_str(), nullptr);
                if (kv.size() == 2 && kv[0] == "max") max = std::atoi(kv[1].c_str());
            }
        }
        EXPECT_GE(ground, 0) << map;
        if (map == "title") {
            EXPECT_EQ(object, -1) << "the title map has no objects";
            continue;
        }
        EXPECT_GT(object, ground) << map << ": objects drop onto the ground as they are read";
        EXPECT_GT(dis, 0) << map;
        EXPECT_GE(max, 1) << map;
    }
}

TEST(ContentTables, ObjectRowsUseKnownKindsKeysAndScriptNames) {
    std::set<std::string> draw_keys, coll_keys;
    for (const std::string& e : Entries("data/txt/mapdata/objectmeshpath.txt")) draw_keys.insert(Fields(e, ":")[0]);
    for (const std::string& e : Entries("data/txt/mapdata/objectcollmeshpath.txt")) coll_keys.insert(Fields(e, ":")[0]);
    // Comparing the sets works both ways: a key found in only one of the two tables fails,
    // whichever table it is.
    EXPECT_EQ(draw_keys, coll_keys) << "every key needs a draw mesh and a collision mesh";
    const std::set<std::string> kinds = {"notbreak", "drum", "watchtower", "gastank", "leftgate", "rightgate"};
    for (const std::string& stage : kStages) {
        const std::string file = "data/txt/mapdata/" + stage + "object.csv";
        const std::vector<std::string> rows = DataRows(file);
        EXPECT_FALSE(rows.empty()) << file;
        for (const std::string& row : rows) {
            const std::vector<std::string> f = Fields(row, ",");
            // Columns used here are 0 kind, 1 mesh key, 4 rotation, 8 script name and 9 material.
            // This must be an assertion, because the checks below index up to f[9]; a row of
            // another length ends the whole test.
            ASSERT_EQ(f.size(), 10u) << file << ": " << row;
            EXPECT_TRUE(kinds.count(f[0])) << row;
            EXPECT_TRUE(draw_keys.count(f[1])) << row;
            EXPECT_TRUE(f[9] == "metal" || f[9] == "other") << row;
            // strtof returns 0 both for zero and for text it cannot read, so zero must be written
            // exactly "0". "90" passes as nonzero and "random" by name, while "left" and "0.0"
            // fail.
            EXPECT_TRUE(f[4] == "random" || std::strtof(f[4].c_str(), nullptr) != 0 || f[4] == "0") << row;
            // Script names belong to their kinds only: a "gastank" on anything else would keep the gates shut.
            if (f[8] == "watchtower") {
                EXPECT_EQ(f[0], "watchtower") << row;
            }
            if (f[8] == "gastank") {
                EXPECT_EQ(f[0], "gastank") << row;
            }
            if (f[8] == "gate") {
                EXPECT_TRUE(f[0] == "leftgate" || f[0] == "rightgate") << row;
            }
            // With the earlier check this ties the watchtower kind and script name together in
            // both directions. For tanks and gates only the script name implies the kind, so a
            // "gastank" row may carry another script name.
            if (f[0] == "watchtower") {
                EXPECT_EQ(f[8], "watchtower") << row;
            }
        }
    }
}

TEST(ContentTables, EnemyRowsHaveKnownTypesAndActions) {
    const std::set<std::string> types = {"jeep", "tank", "plane"}, actions = {"attack", "wait", "object", "fly"};
    for (const std::string& stage : kStages) {
        const std::vector<std::string> rows = DataRows("data/txt/enemydata/" + stage + ".csv");
        ASSERT_FALSE(rows.empty()) << stage;
        for (const std::string& row : rows) {
            const std::vector<std::string> f = Fields(row, ",");
            // The columns are type, x, z, heading and action. The stage 2 and stage 3 checks
            // further down rely on this count, since a failure here leaves the test before they
            // index their rows.
            ASSERT_EQ(f.size(), 5u) << row;
            EXPECT_TRUE(types.count(f[0])) << row;
            EXPECT_TRUE(actions.count(f[4])) << row << ": without an action the enemy stays at the origin";
        }
    }
    // Stage 2 holds its last row back for the boss, which waits through its introduction.
    const std::vector<std::string> stage2 = DataRows("data/txt/enemydata/stage02.csv");
    // Requires at least three ordinary enemies besides the boss row.
    ASSERT_GE(stage2.size(), 4u);
    const std::vector<std::string> boss = Fields(stage2.back(), ",");
    EXPECT_EQ(boss.front(), "tank");
    EXPECT_EQ(boss.back(), "wait");
    // Stage 3 needs a parked plane for the script to release.
    bool parked_plane = false;
    // One matching row anywhere is enough, and later rows cannot undo it.
    for (const std::string& row : DataRows("data/txt/enemydata/stage03.csv")) {
        const std::vector<std::string> f = Fields(row, ",");
        parked_plane = parked_plane || (f[0] == "plane" && f[4] == "object");
    }
    EXPECT_TRUE(parked_plane);
}

TEST(ContentTables, PlayerStartsGiveTheControlAction) {
    struct Case {
        std::string file, action;
    };
    // "Title" has a capital here, unlike the "title" of the map tables. The action is the fourth
    // column, and only the last row is checked, the same row LoadStage takes as the player's
    // start.
    for (const Case& c :
         std::vector<Case>{{"Title", "title"}, {"stage01", "game"}, {"stage02", "game"}, {"stage03", "game"}}) {
        const std::vector<std::string> rows = DataRows("data/txt/playerdata/" + c.file + ".csv");
        ASSERT_FALSE(rows.empty()) << c.file;
        const std::vector<std::string> f = Fields(rows.back(), ",");
        ASSERT_EQ(f.size(), 4u) << rows.back();
        EXPECT_EQ(f[3], c.action) << c.file;
    }
}

TEST(ContentTables, MenusMissionsAndLists) {
    const std::vector<std::string> first = Entries("data/txt/titlemenu/firstscene.txt");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(first[0].find("id=stageselect"), std::string::npos);
    const std::vector<std::string> select = Entries("data/txt/titlemenu/stageselect.txt");
    ASSERT_EQ(select.size(), 3u) << "entry i becomes stage0(i+1); a fourth has no map";
    for (const std::string& e : select) EXPECT_NE(e.find("id=gamescene"), std::string::npos) << e;

    for (const char* n : {"01", "02", "03"}) {
        const std::vector<std::string> text = Entries(std::string("data/txt/mission/mission") + n + ".txt");
        // A normal space inside a text would split it into two entries and fail here, which is why
        // the words are joined by no-break spaces.
        ASSERT_EQ(text.size(), 1u) << "only the last entry shows";
    }

    for (const char* list : {"data/txt/GameSoundDataPath.txt", "data/txt/TitleSoundDataPath.txt"}) {
        for (const std::string& e : Entries(list)) {
            const std::vector<std::string> f = Fields(e, ":");
            ASSERT_EQ(f.size(), 3u) << e << ": an entry without all three fields is skipped";
            // The second field is a count; atoi turns text that is no number into 0, which fails
            // too.
            EXPECT_GE(std::atoi(f[1].c_str()), 1) << e;
            EXPECT_TRUE(f[2] == "TRUE" || f[2] == "FALSE") << e;
            EXPECT_EQ(f[0].find("data/Sound/BGM/"), std::string::npos) << "music is never preloaded: " << e;
            if (f[0].find("Warning") != std::string::npos || f[0].find("Button05") != std::string::npos) {
                EXPECT_EQ(f[2], "FALSE") << "plays at the world origin: " << e;
            }
        }
    }
    const std::vector<std::string> game_sounds = Entries("data/txt/GameSoundDataPath.txt");
    // A single entry must have both the exact path and a count of 8 or more; two entries of 4
    // would not add up. Reading f[1] relies on the loop above having asserted three fields for
    // every entry of this list.
    EXPECT_TRUE(std::any_of(game_sounds.begin(), game_sounds.end(), [](const std::string& e) {
        const std::vector<std::string> f = Fields(e, ":");
        return f[0] == "data/Sound/SE/Turret06.wav" && std::atoi(f[1].c_str()) >= 8;
    })) << "every machine gun shares one Turret06 pool";

    // Keys from both lists go into one set, so the final comparison demands these three and no
    // others, but not which list holds which, and a repeated key goes unnoticed.
    std::set<std::string> keys;
    for (const char* list : {"data/txt/BGM/TitleBGM.txt", "data/txt/BGM/GameBGM.txt"}) {
        for (const std::string& e : Entries(list)) {
            const std::vector<std::string> f = Fields(e, ":");
            ASSERT_EQ(f.size(), 2u) << e;
            keys.insert(f[1]);
        }
    }
    EXPECT_EQ(keys, (std::set<std::string>{"titlebgm", "gamebgm", "bossbgm"}));
}

}  // namespace
