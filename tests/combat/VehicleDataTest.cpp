#include "combat/vehicles/VehicleData.h"

#include "engine/resource/ResourceManager.h"
#include "platform/log/Log.h"
#include "tests/engine/graphics/MeshFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A jeep's data fields, every one starting at a value that no entry of the tests writes, so that a field an
// entry must leave alone shows when it changed.
struct JeepFields {
    Mesh sentinelMesh;
    Texture sentinelTexture;
    std::vector<Mesh*> meshes = std::vector<Mesh*>(7, &sentinelMesh);
    Texture* muzzleFlash = &sentinelTexture;
    Texture* alignment = &sentinelTexture;
    plat::Vec3 tires[4] = {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}, {7, 7, 7}};
    plat::Vec3 turretXY{7, 7, 7};
    plat::Vec3 turretZ{7, 7, 7};
    float height = 7.0f;
    float collisionRadius = 7.0f;
    float sphereRadius = 7.0f;

    VehicleDataFields Fields() {
        VehicleDataFields fields;
        fields.meshWords = &JeepDataFormat().meshWords;
        fields.meshes = &meshes;
        fields.textures = {{"muzzleflash", &muzzleFlash}, {"alignment", &alignment}};
        fields.offsets = {{"tire0", &tires[0]}, {"tire1", &tires[1]},    {"tire2", &tires[2]},
                          {"tire3", &tires[3]}, {"turretxy", &turretXY}, {"turretz", &turretZ}};
        fields.height = &height;
        fields.collisionRadius = &collisionRadius;
        fields.sphereRadius = &sphereRadius;
        return fields;
    }
};

class VehicleDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = scratch::MakeFolder();
        plat::SetLogSink([this](plat::LogLevel level, std::string_view, std::string_view text) {
            if (level == plat::LogLevel::Warning) warnings_.emplace_back(text);
        });
    }
    void TearDown() override {
        plat::SetLogSink({});
        std::filesystem::remove_all(folder_);
    }

    // The path of a file holding exactly `text` (no line break is added).
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (folder_ / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // The warnings that name `path` and contain `words`.
    std::size_t WarningsAbout(const std::string& path, const std::string& words) const {
        std::size_t count = 0;
        for (const std::string& line : warnings_) {
            if (line.find(path) != std::string::npos && line.find(words) != std::string::npos) ++count;
        }
        return count;
    }

    std::filesystem::path folder_;
    std::vector<std::string> warnings_;
};

struct NumberCase {
    const char* text;
    float height;  // 7 when the entry must change nothing
};

TEST_F(VehicleDataTest, NumbersAreTheLeadingDecimalAndAnythingElseKeepsTheField) {
    const NumberCase cases[] = {
        {"height:0.33", 0.33f},
        {"height:2.5abc", 2.5f},       // the rest of the field is ignored
        {"height:-.5e1", -5.0f},       // sign, no integer part, exponent
        {"height:1e", 1.0f},           // an exponent mark without digits is not part of the number
        {"height:0x10", 0.0f},         // decimal only: "0", then the rest ignored
        {"height:1:2", 1.0f},          // fields after the second are ignored
        {"height:1\nheight:2", 2.0f},  // the later entry wins
        {"\theight:3\r\n", 3.0f},      // tabs and CR LF separate entries too
        {"height:3", 3.0f},            // the last entry counts without a line break
        {"height: 0.33", 7.0f},        // a blank makes two entries, both ignored
        {"height:", 7.0f},             // no value
        {"Height:2", 7.0f},            // keys are case-sensitive
        {"height:abc", 7.0f},          // no number at the start
        {"height:.e1", 7.0f},          // no digit at all
        {"height:inf", 7.0f},          // not decimal
        {"height:nan", 7.0f},
        {"height:1e999", 7.0f},  // beyond float range
        {"speed:3", 7.0f},       // unknown key
    };
    for (const NumberCase& c : cases) {
        JeepFields jeep;
        ReadVehicleData(Write("jeep.txt", c.text), jeep.Fields());
        EXPECT_EQ(jeep.height, c.height) << c.text;
        EXPECT_EQ(jeep.collisionRadius, 7.0f) << c.text;
    }
}

struct OffsetCase {
    const char* text;
    plat::Vec3 tire0;
};

TEST_F(VehicleDataTest, AnOffsetIsSetOnlyWhenItsNameIsKnownAndAllThreeNumbersRead) {
    const OffsetCase cases[] = {
        {"offset:tire0=-0.9,-0.6,1.35", {-0.9f, -0.6f, 1.35f}},
        {"offset:tire0=1,2,3,4", {1, 2, 3}},  // a fourth number is ignored
        {"offset:tire0=,1,,2,3", {1, 2, 3}},  // empty fields are dropped before counting
        {"offset:tire0==1,2,3", {1, 2, 3}},   // so are empty fields at "="
        {"offset:tire0=1,2", {7, 7, 7}},      // two numbers
        {"offset:tire0=1,x,3", {7, 7, 7}},    // one bad number keeps the whole vector
        {"offset:tire0", {7, 7, 7}},          // no "="
        {"offset:tire9=1,2,3", {7, 7, 7}},    // a name the jeep does not have
        {"offset:Tire0=1,2,3", {7, 7, 7}},
    };
    for (const OffsetCase& c : cases) {
        JeepFields jeep;
        ReadVehicleData(Write("jeep.txt", c.text), jeep.Fields());
        EXPECT_EQ(jeep.tires[0], c.tire0) << c.text;
        EXPECT_EQ(jeep.tires[1], (plat::Vec3{7, 7, 7})) << c.text;
    }
}

TEST_F(VehicleDataTest, MeshAndTextureEntriesFillTheirSlotOrTheBodyAndStoreNullForWhatDoesNotLoad) {
    JeepFields jeep;
    const std::string missing = (folder_ / "missing").string();
    ReadVehicleData(Write("jeep.txt",
                          "mesh:tire=" + missing + ".x\nmesh:wheel=" + missing +
                              "2.x\nmesh:coll\ntex:muzzleflash=" + missing + ".png\ntex:glow=" + missing + ".png\n"),
                    jeep.Fields());
    EXPECT_EQ(jeep.meshes[1], nullptr);  // the tyre's mesh did not load
    EXPECT_EQ(jeep.meshes[0], nullptr);  // an unknown word fills the body
    for (std::size_t slot = 2; slot < jeep.meshes.size(); ++slot) EXPECT_EQ(jeep.meshes[slot], &jeep.sentinelMesh);
    EXPECT_EQ(jeep.muzzleFlash, nullptr);
    EXPECT_EQ(jeep.alignment, &jeep.sentinelTexture);
}

TEST_F(VehicleDataTest, AMissingFileChangesNothingAndSaysSo) {
    JeepFields jeep;
    const std::string path = (folder_ / "absent.txt").string();
    ReadVehicleData(path, jeep.Fields());
    EXPECT_EQ(jeep.meshes[0], &jeep.sentinelMesh);
    EXPECT_EQ(jeep.height, 7.0f);
    EXPECT_EQ(jeep.tires[3], (plat::Vec3{7, 7, 7}));
    EXPECT_EQ(WarningsAbout(path, "cannot open"), 1u);
}

TEST_F(VehicleDataTest, EmptyGarbageAndCutShortFilesKeepWhatTheyDoNotSetAndNameIt) {
    {
        JeepFields jeep;
        const std::string path = Write("empty.txt", "");
        ReadVehicleData(path, jeep.Fields());
        EXPECT_EQ(jeep.height, 7.0f);
        EXPECT_EQ(WarningsAbout(path, "sets no mesh body"), 1u);
    }
    {
        JeepFields jeep;
        const std::string path = Write("garbage.txt", std::string("\x7f\x45LF\x02\x01\x00::==,,\xff", 14));
        ReadVehicleData(path, jeep.Fields());
        EXPECT_EQ(jeep.meshes[0], &jeep.sentinelMesh);
        EXPECT_EQ(jeep.height, 7.0f);
        EXPECT_EQ(WarningsAbout(path, "ignored \"\\x7FELF\\x02\\x01\\x00"), 1u);  // quoted printably
        EXPECT_EQ(WarningsAbout(path, "sets no"), 1u);
    }
    {
        JeepFields jeep;
        const std::string path = Write("short.txt", "offset:tire0=1,2,3\nheight:0.33\ncollradius:2.");
        ReadVehicleData(path, jeep.Fields());
        EXPECT_EQ(jeep.tires[0], (plat::Vec3{1, 2, 3}));
        EXPECT_EQ(jeep.height, 0.33f);
        EXPECT_EQ(jeep.collisionRadius, 2.0f);
        EXPECT_EQ(jeep.sphereRadius, 7.0f);
        EXPECT_EQ(WarningsAbout(path, "sphereradius"), 1u);
        EXPECT_EQ(WarningsAbout(path, "offset tire0"), 0u);
        EXPECT_EQ(WarningsAbout(path, "ignored"), 0u);
    }
}

class VehicleDataMeshTest : public MeshFolderTest {
protected:
    void TearDown() override {
        ResourceManager::GetInstance().Clear();
        MeshFolderTest::TearDown();
    }
};

TEST_F(VehicleDataMeshTest, TheLaterMeshOfAWordWinsAndBothAreCached) {
    const std::string first = Write("first.x", xfixture::TextFile(xfixture::QuadAndTriangle()));
    const std::string second = Write("second.x", xfixture::TextFile(xfixture::QuadAndTriangle()));
    JeepFields jeep;
    ReadVehicleData(Write("jeep.txt", "mesh:body=" + first + "\nmesh:body=" + second), jeep.Fields());
    ASSERT_NE(jeep.meshes[0], nullptr);
    EXPECT_EQ(jeep.meshes[0], ResourceManager::GetInstance().GetMesh(second));
    EXPECT_NE(ResourceManager::GetInstance().GetMesh(first), jeep.meshes[0]);
}

TEST_F(VehicleDataMeshTest, APathHoldingANulByteLoadsNothingAndNamesTheFileAndLine) {
    // The part before the NUL names a mesh that exists: it must not be taken for the path.
    const std::string cut = Write("bo", xfixture::TextFile(xfixture::QuadAndTriangle()));
    const std::string path = Write("jeep.txt",
                                   "height:1\nmesh:body=" + cut + std::string("\0dy.x", 5) +
                                       "\ntex:muzzleflash=" + cut + std::string("\0.png", 5));
    const logcapture::LogCapture log;
    JeepFields jeep;
    ReadVehicleData(path, jeep.Fields());
    EXPECT_EQ(jeep.meshes[0], nullptr);
    EXPECT_EQ(jeep.muzzleFlash, nullptr);
    const auto mesh = log.Containing(path + ":2: the mesh path \"" + cut + "\\x00dy.x\" holds a NUL byte: no mesh is");
    ASSERT_EQ(mesh.size(), 1u);
    EXPECT_EQ(mesh[0].level, plat::LogLevel::Warning);
    EXPECT_EQ(log.Containing(path + ":3: the texture path \"" + cut + "\\x00.png\" holds a NUL byte").size(), 1u);
}

TEST_F(VehicleDataMeshTest, TheShippedJeepFileFillsEverySlotAndWarnsOfNothing) {
    std::vector<std::string> warnings;
    plat::SetLogSink([&warnings](plat::LogLevel level, std::string_view, std::string_view text) {
        if (level == plat::LogLevel::Warning) warnings.emplace_back(text);
    });
    JeepFields jeep;
    ReadVehicleData(kJeepDataPath, jeep.Fields());
    plat::SetLogSink({});
    for (std::size_t slot = 0; slot < jeep.meshes.size(); ++slot) {
        EXPECT_NE(jeep.meshes[slot], nullptr) << slot;
        EXPECT_NE(jeep.meshes[slot], &jeep.sentinelMesh) << slot;
    }
    EXPECT_NE(jeep.muzzleFlash, &jeep.sentinelTexture);
    EXPECT_NE(jeep.tires[0], (plat::Vec3{7, 7, 7}));
    EXPECT_GT(jeep.collisionRadius, 0.0f);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

}  // namespace
