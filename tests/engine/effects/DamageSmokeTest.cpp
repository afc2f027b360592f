// The damage smoke walks the cells of its 8x6 sheet, four updates a cell, from where the caller's a against b
// puts it, and lives until its counter passes 141 without fading.
#include <gtest/gtest.h>

#include "engine/effects/DamageSmoke.h"
#include "tests/engine/effects/EffectFixture.h"

namespace effects_testing {
namespace {

using DamageSmokeTest = EffectTest;

TEST(DamageSmokeCellTest, TheCounterPicksColumnByEightAndRowBySix) {
    struct Case {
        int counter, cell, column, row;
    };
    const Case cases[] = {{0, 0, 0, 0}, {3, 0, 0, 0}, {4, 1, 1, 0}, {24, 6, 6, 1}, {32, 8, 0, 1}, {140, 35, 3, 5}};
    for (const Case& c : cases) {
        const DamageSmokeCell cell = DamageSmokeCellAt(c.counter);
        EXPECT_EQ(cell.cell, c.cell) << c.counter;
        EXPECT_EQ(cell.column, c.column) << c.counter;
        EXPECT_EQ(cell.row, c.row) << c.counter;
        EXPECT_EQ(cell.uLeft, static_cast<float>(c.column) / 8) << c.counter;
        EXPECT_EQ(cell.vTop, static_cast<float>(c.row) / 6) << c.counter;
        EXPECT_EQ(cell.uRight, static_cast<float>(c.column + 1) / 8) << c.counter;
        EXPECT_EQ(cell.vBottom, static_cast<float>(c.row + 1) / 6) << c.counter;
    }
    EXPECT_NEAR(DamageSmokeCellAt(0).vBottom, 0.1667f, 1e-4f);
}

TEST(DamageSmokeCellTest, StartCountersAsTheCallersPutThem) {
    struct Case {
        int a, b, counter;
    };
    // Full health of a vehicle, half of it, a wreck's counter, and a range of 0 (no number: past the end).
    const Case cases[] = {{130, 130, 192}, {65, 130, 96}, {0, 3000, 0}, {1500, 3000, 96}, {7, 0, 142}, {0, 0, 142}};
    for (const Case& c : cases) EXPECT_EQ(DamageSmokeStartCounter(c.a, c.b), c.counter) << c.a << "/" << c.b;
}

TEST_F(DamageSmokeTest, APuffShowsEachCellForFourUpdatesAndGoesAfterCounter141) {
    auto smoke = CreateDamageSmoke();
    smoke->Emit({0, 0, 20}, 0, 130, 2.0f);
    ASSERT_EQ(smoke->GetParticles().size(), 1u);
    const plat::Color colour = 0x00FFFFFF | static_cast<plat::Color>(smoke->GetParticles()[0]->alpha) << 24;
    for (int update = 1; update <= 142; ++update) {
        batch().Clear();
        smoke->Update();
        ASSERT_EQ(batch().AlphaList().size(), 1u) << update;
        const BATCH_QUAD& quad = *batch().AlphaList()[0];
        const DamageSmokeCell cell = DamageSmokeCellAt(update - 1);
        EXPECT_EQ(quad.vertices[0].u, cell.uLeft) << update;
        EXPECT_EQ(quad.vertices[0].v, cell.vTop) << update;
        EXPECT_EQ(quad.vertices[2].u, cell.uRight) << update;
        EXPECT_EQ(quad.vertices[2].v, cell.vBottom) << update;
        EXPECT_EQ(quad.vertices[0].color, colour) << "the damage smoke does not fade";
        EXPECT_EQ(quad.vertices[1].x - quad.vertices[0].x, 2.0f);
        EXPECT_EQ(smoke->GetParticles().empty(), update == 142) << update;
    }
    // The 25th update shows counter 24: cell 6, column 6, row 1.
    EXPECT_EQ(DamageSmokeCellAt(24).uLeft, 0.75f);
}

TEST_F(DamageSmokeTest, AStartPastTheSheetIsDrawnOnceAndRemoved) {
    auto smoke = CreateDamageSmoke();
    smoke->Emit({0, 0, 20}, 1000, 130, 2.5f);  // counter 1476
    smoke->Emit({0, 0, 20}, 5, 0, 2.5f);       // a range of 0
    smoke->Update();
    EXPECT_EQ(batch().AlphaList().size(), 2u);
    EXPECT_TRUE(smoke->GetParticles().empty());
    EXPECT_EQ(smoke->GetQuadSize(), 2.5f);
}

}  // namespace
}  // namespace effects_testing
