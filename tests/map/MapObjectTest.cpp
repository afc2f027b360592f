// Map objects: the factory, part lookups, mesh path entries, hit effects and the sliding gates.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "engine/graphics/QuadBatch.h"
#include "map/CreateMapObject.h"
#include "map/GateBase.h"
#include "map/MapObjectBase.h"
#include "tests/map/MapFolderFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class MapObjectTest : public MapFolderTest {
protected:
    void TearDown() override {
        QuadBatch::GetInstance().Clear();
        MapFolderTest::TearDown();
    }
    // A rock made as its row makes it, with the box mesh, at `position`, its world matrix built.
    static std::shared_ptr<MapObjectBase> Rock(const plat::Vec3& position, float rotationY, const char* material) {
        std::shared_ptr<MapObjectBase> rock = CreateMapObject("notbreak");
        rock->LoadMesh("rock");
        rock->LoadCollMesh("rock");
        rock->position = position;
        rock->rotation.y = rotationY;
        rock->SetMaterial(material);
        rock->UpdateWorldMatrix();
        return rock;
    }
    static std::size_t AlphaQuads() { return QuadBatch::GetInstance().AlphaList().size(); }
    static std::size_t AdditiveQuads() { return QuadBatch::GetInstance().AdditiveList().size(); }
};

TEST_F(MapObjectTest, TheFactoryKnowsItsKindsExactly) {
    for (const char* kind : {"notbreak", "drum", "gastank", "leftgate", "rightgate"}) {
        const std::shared_ptr<MapObjectBase> object = CreateMapObject(kind);
        ASSERT_NE(object, nullptr) << kind;
        EXPECT_EQ(object->flags, MapObjectFlag::kActive | MapObjectFlag::kCollidable) << kind;
        EXPECT_EQ(object->GetPartMeshCount(), 2u) << kind;
        EXPECT_EQ(object->GetPartMatrixCount(), 1u) << kind;
        EXPECT_EQ(object->GetWorldMatrix(), plat::MatrixIdentity()) << kind;
    }
    for (const char* kind : {"crate", "Drum", "NotBreak", "", "leftgate "}) {
        EXPECT_EQ(CreateMapObject(kind), nullptr) << kind;
    }
}

TEST_F(MapObjectTest, PartsByNameAndMeshPathEntries) {
    Write("data/txt/mapdata/objectmeshpath.txt", "rock:data/map/box.x\nrock:data/map/box2.x\nrock:\nrock\n");
    Write("data/txt/mapdata/objectcollmeshpath.txt", "rock:data/map/box.x");
    const std::shared_ptr<MapObjectBase> rock = Rock({}, 0.0f, "other");
    ResourceManager& cache = ResourceManager::GetInstance();
    // The later entry decides the slot; both meshes were loaded; entries without a path change nothing.
    EXPECT_EQ(rock->GetDrawMesh(), cache.GetMesh("data/map/box2.x"));
    EXPECT_EQ(rock->GetCollisionMesh(), cache.GetMesh("data/map/box.x"));
    EXPECT_EQ(rock->GetMesh("center"), rock->GetDrawMesh());
    EXPECT_EQ(rock->GetMesh("coll"), rock->GetCollisionMesh());
    EXPECT_EQ(rock->GetMesh("turret_xy"), rock->GetDrawMesh());
    EXPECT_EQ(rock->GetMatrix("body"), &rock->GetWorldMatrix());

    // A key with no entry leaves the slot empty, and says so.
    const std::shared_ptr<MapObjectBase> palm = CreateMapObject("notbreak");
    palm->LoadMesh("palm");
    EXPECT_EQ(palm->GetDrawMesh(), nullptr);
    EXPECT_TRUE(Logged({"objectmeshpath.txt", "palm"}));
}

TEST_F(MapObjectTest, HitsRaiseSparksOnMetalAndDustElsewhereAlongTheTurnedFace) {
    // Face 0 of the box faces -z; a rock turned 90 degrees about y turns it to -x.
    const plat::Vec3 point{10.0f, 1.0f, 0.0f};
    const std::shared_ptr<MapObjectBase> dusty = Rock({11.0f, 1.0f, 0.0f}, 90.0f, "other");
    dusty->OnHit("enemy", 10.0f, &point, &point, 0);
    dusty->Update();
    ASSERT_GT(AlphaQuads(), 0u);
    EXPECT_EQ(AdditiveQuads(), 0u);
    for (const auto& quad : QuadBatch::GetInstance().AlphaList()) {
        const plat::Vec3 at = quad->world.Translation();
        EXPECT_LT(at.x, point.x);
        EXPECT_LT(std::abs(at.z - point.z), point.x - at.x);
    }
    QuadBatch::GetInstance().Clear();

    const std::shared_ptr<MapObjectBase> metal = Rock({11.0f, 1.0f, 0.0f}, 90.0f, "metal");
    metal->OnHit("player", 10.0f, &point, &point, 0);
    metal->Update();
    EXPECT_GT(AdditiveQuads(), 0u);
    EXPECT_EQ(AlphaQuads(), 0u);
}

TEST_F(MapObjectTest, HitsOutsideTheDrawMeshOrBetweenNoUpdatesAreBounded) {
    const plat::Vec3 point{0.0f, 1.0f, -1.0f};
    const std::shared_ptr<MapObjectBase> rock = Rock({}, 0.0f, "other");
    // Faces the box does not have raise nothing (the box has 12).
    for (int face : {12, -1, 1 << 30}) rock->OnHit("player", 10.0f, &point, &point, face);
    rock->Update();
    EXPECT_EQ(AlphaQuads(), 0u);

    // An object nobody updates (the title map's) keeps only a bounded number of hits: one more update then
    // shows the dust of exactly kMaxHitsBetweenUpdates hits (10 to 15 puffs each), not a thousand hits' worth.
    for (int i = 0; i < 1000; ++i) rock->OnHit("player", 10.0f, &point, &point, 0);
    rock->Update();
    const std::size_t hits = MapObjectBase::kMaxHitsBetweenUpdates;
    EXPECT_GE(AlphaQuads(), hits * 10);
    EXPECT_LE(AlphaQuads(), hits * 15);
}

class GateTest : public MapObjectTest {
protected:
    static std::shared_ptr<MapObjectBase> Gate(const char* kind, float rotationY) {
        std::shared_ptr<MapObjectBase> gate = CreateMapObject(kind);
        gate->position = {100.0f, 7.0f, -20.0f};
        gate->rotation.y = rotationY;
        return gate;
    }
    static void Run(MapObjectBase& gate, int frames) {
        for (int i = 0; i < frames; ++i) gate.Update();
    }
};

TEST_F(GateTest, WingsSlideAlongWorldXUntilOpen) {
    struct Case {
        const char* kind;
        float rotationY;
        float sign;  // the direction along world x
    };
    for (const Case& c : {Case{"leftgate", 0.0f, -1.0f}, Case{"rightgate", 0.0f, 1.0f}, Case{"leftgate", 90.0f, -1.0f},
                          Case{"rightgate", 90.0f, 1.0f}}) {
        SCOPED_TRACE(std::string(c.kind) + " turned " + std::to_string(c.rotationY));
        const std::shared_ptr<MapObjectBase> gate = Gate(c.kind, c.rotationY);
        const auto& slide = static_cast<const GateBase&>(*gate).SlideOffset();
        Run(*gate, 5);  // closed: nothing moves
        EXPECT_EQ(gate->GetWorldMatrix().Translation(), gate->position);
        gate->flags |= MapObjectFlag::kActivated;

        // A frame's matrix uses the slide of the frame before.
        gate->Update();
        EXPECT_EQ(gate->GetWorldMatrix().Translation(), gate->position);
        Run(*gate, 99);
        EXPECT_NEAR(slide.x, 10.0f, 1e-3f);
        EXPECT_TRUE(gate->flags & MapObjectFlag::kActivated);
        EXPECT_NEAR(gate->GetWorldMatrix().Translation().x, 100.0f + c.sign * 9.9f, 1e-3f);

        Run(*gate, 229);  // 329 frames: still sliding
        EXPECT_TRUE(gate->flags & MapObjectFlag::kActivated);
        Run(*gate, 1);  // 330: open, and it stops there
        EXPECT_FALSE(gate->flags & MapObjectFlag::kActivated);
        EXPECT_GE(slide.x, 33.0f);
        EXPECT_LT(slide.x, 33.001f);
        Run(*gate, 50);
        EXPECT_GE(slide.x, 33.0f);
        EXPECT_LT(slide.x, 33.001f);
        const plat::Vec3 at = gate->GetWorldMatrix().Translation();
        EXPECT_NEAR(at.x, 100.0f + c.sign * 33.0f, 1e-3f);
        EXPECT_EQ(at.y, 7.0f);
        EXPECT_EQ(at.z, -20.0f);
        EXPECT_EQ(gate->flags, MapObjectFlag::kActive | MapObjectFlag::kCollidable);
    }
}

TEST_F(GateTest, ClearingTheFlagStopsAWingWhereItIs) {
    const std::shared_ptr<MapObjectBase> gate = Gate("leftgate", 0.0f);
    const auto& slide = static_cast<const GateBase&>(*gate).SlideOffset();
    gate->flags |= MapObjectFlag::kActivated;
    Run(*gate, 50);
    gate->flags &= static_cast<std::uint8_t>(~MapObjectFlag::kActivated);
    const float stopped = slide.x;
    Run(*gate, 50);
    EXPECT_EQ(slide.x, stopped);
    gate->flags |= MapObjectFlag::kActivated;
    Run(*gate, 1);
    EXPECT_GT(slide.x, stopped);
}

TEST_F(GateTest, HitsOnAGateShow) {
    Write("data/txt/mapdata/objectmeshpath.txt", "gatewing:data/map/box.x");
    const std::shared_ptr<MapObjectBase> gate = Gate("rightgate", 0.0f);
    gate->LoadMesh("gatewing");
    gate->SetMaterial("metal");
    gate->Update();
    const plat::Vec3 point = gate->position + plat::Vec3{0.0f, 0.0f, -1.0f};
    gate->OnHit("player", 10.0f, &point, &point, 0);
    gate->Update();
    EXPECT_GT(AdditiveQuads(), 0u);
}

}  // namespace
