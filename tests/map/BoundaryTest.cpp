// The play area's edge: the posts a map entry makes, the wall quads near the camera and their fading, and the
// out-of-area warning as the player leaves, comes back and leaves again.
#include "combat/interfaces/GameInfo.h"
#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "engine/camera/CameraManager.h"
#include "engine/effects/SnowNoise.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/shading/ToonShader.h"
#include "map/MapBase.h"
#include "map/OutOfArea.h"
#include "platform/os/TestSeam.h"
#include "tests/map/MapFolderFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

class BoundaryTest : public MapFolderTest {
protected:
    void SetUp() override {
        MapFolderTest::SetUp();
        plat::testseam::UseScriptedMessageBoxes(true);
        CameraManager::GetInstance().CreateCamera();
        GameInfo::GetInstance().missionFailed = 0;
    }
    void TearDown() override {
        map_.reset();
        PlayerManager::GetInstance().Reset();
        ToonShader::GetInstance().Release();
        QuadBatch::GetInstance().Clear();
        GameInfo::GetInstance().missionFailed = 0;
        plat::testseam::UseScriptedMessageBoxes(false);
        MapFolderTest::TearDown();
    }

    // A map of the sloped ground whose boundary entry is `boundary`, with its posts made.
    MapBase& LoadMap(const std::string& boundary) {
        Write("data/txt/mapdata/test.txt", "ground:data/map/ground.x\nboundary" + boundary + "\n");
        map_ = std::make_unique<MapBase>();
        map_->LoadMapData("data/txt/mapdata/test.txt");
        map_->CreateBoundary();
        return *map_;
    }
    // The game's toon shader, from the build's data folder, so that its grey mode can be read back.
    static void StartToonShader(const std::filesystem::path& buildFolder) {
        std::filesystem::create_directories("data/Shader");
        std::filesystem::copy_file(buildFolder / "data/Shader/TestShader02.fx", "data/Shader/TestShader02.fx");
        ToonShader::GetInstance().Init();
    }
    static bool GreyMode() {
        const std::vector<float> value = ToonShader::GetInstance().effect->GetValue("GrayFlg");
        return !value.empty() && value[0] != 0.0f;
    }
    static void PutPlayerAt(float x, float z) {
        PlayerManager& players = PlayerManager::GetInstance();
        if (!players.GetPlayer()) players.CreatePlayer();
        players.GetPlayer()->SetPosition({x, 0.0f, z});
    }
    // One frame of the map, as a world runs it: the quad batch emptied first.
    static void Frame(MapBase& map) {
        QuadBatch::GetInstance().Clear();
        map.Update();
    }
    static void LookFrom(const plat::Vec3& eye) { CameraManager::GetInstance().GetCamera()->SetEye(eye); }
    static const std::vector<std::unique_ptr<BATCH_QUAD>>& Walls() { return QuadBatch::GetInstance().AlphaList(); }
    static int AlphaOf(const BATCH_QUAD& quad) { return static_cast<int>(quad.vertices[0].color >> 24); }

    std::unique_ptr<MapBase> map_;
};

TEST_F(BoundaryTest, PostsRunOnceAroundTheSquareEachInTheMiddleOfItsSegment) {
    // d = 1000 and 4 posts a side: everywhere off the 200-unit ground, so every post stands at height 0.
    const MapBase& map = LoadMap(":max=4:dis=1000");
    EXPECT_FLOAT_EQ(map.GetSegmentLength(), 500.0f);
    const float wanted[16][2] = {{-750, 1000},  {-250, 1000},  {250, 1000},  {750, 1000},  {1000, 750},   {1000, 250},
                                 {1000, -250},  {1000, -750},  {750, -1000}, {250, -1000}, {-250, -1000}, {-750, -1000},
                                 {-1000, -750}, {-1000, -250}, {-1000, 250}, {-1000, 750}};
    ASSERT_EQ(map.GetBoundarySegments().size(), 16u);
    for (std::size_t i = 0; i < 16; ++i) {
        const BoundarySegment& post = *map.GetBoundarySegments()[i];
        EXPECT_EQ(post.x, wanted[i][0]) << i;
        EXPECT_EQ(post.z, wanted[i][1]) << i;
        EXPECT_EQ(post.y, 0.0f) << i;
        EXPECT_EQ(post.world.Translation(), (plat::Vec3{post.x, post.y, post.z})) << i;
        // Side s is turned s x 90 degrees about y: its local x runs along (cos, 0, -sin).
        const float angle = static_cast<float>(i / 4) * 90.0f * 0.017453f;
        const plat::Vec3 along = plat::TransformNormal({1, 0, 0}, post.world);
        EXPECT_NEAR(along.x, std::cos(angle), 1e-6f) << i;
        EXPECT_NEAR(along.z, -std::sin(angle), 1e-6f) << i;
    }

    // The camera on the last post: its wall runs to the first post, cutting the corner, 25 above and below.
    LookFrom({-1000, 0, 750});
    map_->DrawBoundary();
    ASSERT_EQ(Walls().size(), 1u);
    EXPECT_EQ(map.GetWallsDrawn(), 1u);
    const BATCH_QUAD& wall = *Walls()[0];
    const float corners[4][3] = {{-1000, 25, 750}, {-750, 25, 1000}, {-750, -25, 1000}, {-1000, -25, 750}};
    for (int c = 0; c < 4; ++c) {
        EXPECT_NEAR(wall.vertices[c].x, corners[c][0], 1e-3f) << c;
        EXPECT_NEAR(wall.vertices[c].y, corners[c][1], 1e-3f) << c;
        EXPECT_NEAR(wall.vertices[c].z, corners[c][2], 1e-3f) << c;
    }
    EXPECT_EQ(wall.vertices[0].color, plat::MakeArgb(130, 255, 0, 0));
    EXPECT_EQ(wall.texture, nullptr);
}

TEST_F(BoundaryTest, PostsStandOnTheGroundUnderThem) {
    const MapBase& map = LoadMap(":dis=80:max=2");
    ASSERT_EQ(map.GetBoundarySegments().size(), 8u);
    for (const std::unique_ptr<BoundarySegment>& post : map.GetBoundarySegments()) {
        EXPECT_NEAR(post->y, GroundHeight(post->x), 1e-3f) << post->x << " " << post->z;
    }
}

TEST_F(BoundaryTest, AWallFadesInAsTheCameraComesNear) {
    // One post a side: post 0 at (0, 0, 1000), the others 1000 and more away from it.
    LoadMap(":dis=1000:max=1");
    struct Case {
        float distance;
        int walls, alpha;
    } const cases[] = {{0.0f, 1, 130}, {150.0f, 1, 65}, {298.5f, 1, 0}, {299.0f, 0, 0}, {5000.0f, 0, 0}};
    for (const Case& c : cases) {
        QuadBatch::GetInstance().Clear();
        LookFrom({0, 0, 1000.0f - c.distance});
        map_->DrawBoundary();
        ASSERT_EQ(static_cast<int>(Walls().size()), c.walls) << c.distance;
        if (c.walls) {
            EXPECT_EQ(AlphaOf(*Walls()[0]), c.alpha) << c.distance;
        }
    }
}

TEST_F(BoundaryTest, WithoutPostsTheAreaStillCounts) {
    // No "max": no posts, no walls, and no segment length from a division by zero; the half-size still holds.
    MapBase& map = LoadMap(":dis=50");
    EXPECT_TRUE(map.GetBoundarySegments().empty());
    EXPECT_EQ(map.GetSegmentLength(), 0.0f);
    LookFrom({0, 0, 50});
    PutPlayerAt(60, 0);
    Frame(map);
    EXPECT_TRUE(Walls().empty());
    EXPECT_NE(map.GetOutOfArea(), nullptr);

    // No "dis" either: only the very centre is inside.
    MapBase& point = LoadMap("");
    PutPlayerAt(0, 0);
    Frame(point);
    EXPECT_EQ(point.GetOutOfArea(), nullptr);
    PutPlayerAt(0.5f, 0);
    Frame(point);
    EXPECT_NE(point.GetOutOfArea(), nullptr);
}

TEST_F(BoundaryTest, TheEdgesAreInsideAndAPositionThatIsNoNumberIsOutside) {
    const MapBase& map = LoadMap(":dis=100:max=0");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        plat::Vec3 position;
        bool inside;
    } const cases[] = {
        {{100, 0, 0}, true},       {{-100, 0, 100}, true}, {{0, 5000, -100}, true}, {{100.01f, 0, 0}, false},
        {{0, 0, -100.01f}, false}, {{nan, 0, 0}, false},   {{0, 0, nan}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(map.IsInPlayArea(c.position), c.inside) << c.position.x << " " << c.position.z;
    }
}

TEST_F(BoundaryTest, OutsideTheWorldGreysAndTheMissionFailsAt1300FramesUnlessThePlayerComesBack) {
    StartToonShader(previous_);
    ASSERT_NE(ToonShader::GetInstance().effect, nullptr);
    MapBase& map = LoadMap(":dis=100:max=4");
    PutPlayerAt(0, 0);
    Frame(map);
    EXPECT_EQ(map.GetOutOfArea(), nullptr);
    EXPECT_FALSE(GreyMode());

    // Out for 1299 frames: grey from the first, the sign pulsing, the static growing, no failure yet.
    PutPlayerAt(101, 0);
    Frame(map);
    ASSERT_NE(map.GetOutOfArea(), nullptr);
    EXPECT_TRUE(GreyMode());
    EXPECT_EQ(map.GetOutOfArea()->GetPulseCounter(), 1);
    EXPECT_EQ(map.GetOutOfArea()->GetAlpha(), 127);
    EXPECT_EQ(map.GetOutOfArea()->GetNoise().GetAlpha(), 40.0f);
    int lowest = 255, highest = 0;
    for (int frame = 2; frame <= 1299; ++frame) {
        Frame(map);
        lowest = std::min(lowest, map.GetOutOfArea()->GetAlpha());
        highest = std::max(highest, map.GetOutOfArea()->GetAlpha());
    }
    EXPECT_EQ(map.GetOutOfArea()->GetPulseCounter(), 1299);
    EXPECT_EQ(lowest, 0);
    EXPECT_GE(highest, 253);
    EXPECT_LE(highest, 254);
    EXPECT_EQ(GameInfo::GetInstance().missionFailed, 0);

    // Back inside: the warning and the grey go in that very frame.
    PutPlayerAt(100, 0);
    Frame(map);
    EXPECT_EQ(map.GetOutOfArea(), nullptr);
    EXPECT_FALSE(GreyMode());

    // Out again: a new count from zero, which fails the mission at its 1300th frame.
    PutPlayerAt(0, -150);
    for (int frame = 1; frame <= 1299; ++frame) Frame(map);
    EXPECT_EQ(map.GetOutOfArea()->GetPulseCounter(), 1299);
    EXPECT_EQ(GameInfo::GetInstance().missionFailed, 0);
    Frame(map);
    EXPECT_EQ(GameInfo::GetInstance().missionFailed, 1);

    // Driving back in drops the warning but not the failure.
    PutPlayerAt(0, 0);
    Frame(map);
    EXPECT_EQ(map.GetOutOfArea(), nullptr);
    EXPECT_FALSE(GreyMode());
    EXPECT_EQ(GameInfo::GetInstance().missionFailed, 1);
}

}  // namespace
