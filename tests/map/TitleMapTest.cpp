// The title map: the sky, the ground mesh and the sand quad follow the title jeep, the sand's texture scrolls
// without wrapping, and the map objects its file names are left alone.
#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "engine/graphics/QuadBatch.h"
#include "map/MapHolder.h"
#include "map/MapObjectBase.h"
#include "map/TitleMap.h"
#include "tests/map/MapFolderFixture.h"

#include <gtest/gtest.h>

namespace {

class TitleMapTest : public MapFolderTest {
protected:
    void SetUp() override {
        MapFolderTest::SetUp();
        Write("data/txt/mapdata/objects.csv", "notbreak,rock,30,-60,0,0,5.5,7,rock,other\n");
        Write("data/txt/mapdata/titledata.txt", "ground:data/map/ground.x\nobject:data/txt/mapdata/objects.csv\n");
        Write("data/txt/playerdata/Title.csv", "0,0,0,title\n");
        const std::vector<std::uint32_t> sand(8 * 8, 0xFF80C0E0u);
        stbi_write_png("data/map/desert_tex02.jpg", 8, 8, 4, sand.data(), 8 * 4);
        MapHolder::GetInstance().CreateMap("title");
        map_ = dynamic_cast<TitleMap*>(MapHolder::GetInstance().GetMap());
    }
    void TearDown() override {
        QuadBatch::GetInstance().Clear();
        MapHolder::GetInstance().ReleaseMap();
        PlayerManager::GetInstance().Reset();
        MapFolderTest::TearDown();
    }

    // One frame as the title screens run it: the quad batch emptied, then the map.
    void Frame() {
        QuadBatch::GetInstance().Clear();
        map_->Update();
    }

    TitleMap* map_ = nullptr;
};

TEST_F(TitleMapTest, TheSkyTheGroundAndTheSandFollowTheJeep) {
    ASSERT_NE(map_, nullptr);
    ASSERT_NE(map_->GetGroundTexture(), nullptr);
    Player* jeep = PlayerManager::GetInstance().GetPlayer();
    ASSERT_NE(jeep, nullptr) << "the loader makes the title jeep";
    EXPECT_EQ(map_->GetScrollOffset(), 0.0f);
    // An object the base update would drop: the title map never updates its objects.
    ASSERT_EQ(map_->GetObjectCount(), 1u);
    map_->GetObjects()[0]->flags &= static_cast<std::uint8_t>(~MapObjectFlag::kActive);

    jeep->SetPosition({120.0f, 3.0f, -40.0f});
    Frame();
    EXPECT_EQ(map_->GetGroundMatrix(), plat::MatrixTranslation(120.0f, 0.0f, -40.0f));
    EXPECT_EQ(map_->GetSkyMatrix().Translation(), (plat::Vec3{120.0f, 3.0f, -40.0f})) << "no height offset";
    EXPECT_EQ(map_->GetObjectCount(), 1u);

    const QuadBatch& batch = QuadBatch::GetInstance();
    ASSERT_EQ(batch.AlphaList().size(), 1u) << "one opaque, not additive sand quad per frame";
    EXPECT_TRUE(batch.AdditiveList().empty());
    const BATCH_QUAD& sand = *batch.AlphaList()[0];
    EXPECT_EQ(sand.texture, map_->GetGroundTexture()->texture.get());
    EXPECT_EQ(sand.world.Translation(), (plat::Vec3{120.0f, 3.0f - 1.3f, -40.0f}));
    // Flat, 900 x 900, centred under the jeep; 90 degrees times 0.017453 falls a hair short of a right angle,
    // which tips the far edges by about a hundredth of a unit.
    for (const QUAD_VERTEX& corner : sand.vertices) {
        const plat::Vec3 at = plat::TransformCoord({corner.x, corner.y, corner.z}, sand.world);
        EXPECT_NEAR(at.y, 1.7f, 0.02f);
        EXPECT_NEAR(std::abs(at.x - 120.0f), 450.0f, 1e-2f);
        EXPECT_NEAR(std::abs(at.z + 40.0f), 450.0f, 1e-2f);
        EXPECT_EQ(corner.color, 0xFFFFFFFFu);
    }
    EXPECT_EQ(sand.vertices[0].u, 0.0f);
    EXPECT_EQ(sand.vertices[0].v, 0.0f) << "the first frame shows the texture unscrolled";
    EXPECT_EQ(sand.vertices[2].u, 1.0f);
    EXPECT_EQ(sand.vertices[2].v, 1.0f);
}

TEST_F(TitleMapTest, TheSandScrollsOneRepeatInAThousandFramesWithoutWrapping) {
    ASSERT_NE(map_, nullptr);
    float shown = 0.0f;
    for (int frame = 0; frame < 1000; ++frame) {
        Frame();
        shown = QuadBatch::GetInstance().AlphaList()[0]->vertices[0].v;
    }
    EXPECT_NEAR(map_->GetScrollOffset(), -1.0f, 1e-4f);
    EXPECT_NEAR(shown, -0.999f, 1e-4f) << "each frame shows the offset before its step";
    EXPECT_EQ(QuadBatch::GetInstance().AlphaList()[0]->vertices[2].v, shown + 1.0f);
    Frame();
    EXPECT_LT(map_->GetScrollOffset(), -1.0f);

    // Without a jeep there is nothing to follow: no quad, and the scroll waits.
    PlayerManager::GetInstance().Reset();
    const float offset = map_->GetScrollOffset();
    const plat::Matrix ground = map_->GetGroundMatrix();
    Frame();
    EXPECT_TRUE(QuadBatch::GetInstance().AlphaList().empty());
    EXPECT_EQ(map_->GetScrollOffset(), offset);
    EXPECT_EQ(map_->GetGroundMatrix(), ground);
}

}  // namespace
