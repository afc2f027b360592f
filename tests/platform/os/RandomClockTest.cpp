// The per-thread random generator and the clock's manual mode.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/os/Clock.h"
#include "platform/os/Random.h"
#include "platform/os/TestSeam.h"

namespace {

// Checks that each thread draws from its own random sequence and that the clock can be driven by
// hand. The random tests compare whole runs of draws, taken on the calling thread or on a fresh
// one, to show where a sequence starts and what seeding changes. The clock tests switch to manual
// time through a fixture that restores real time afterwards.
std::vector<int> Draw(int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(plat::Random());
    return values;
}

// The thread is joined before the return, so the vector is complete and no longer shared.
std::vector<int> DrawOnNewThread(int count) {
    std::vector<int> values;
    std::thread([&] { values = Draw(count); }).join();
    return values;
}

TEST(RandomTest, EveryNewThreadStartsFromSeedOne) {
    const std::vector<int> first = DrawOnNewThread(100);
    const std::vector<int> second = DrawOnNewThread(100);
    EXPECT_EQ(first, second);
    std::vector<int> seededOne;
    // The other seed and the seven draws move the generator away from its start, so a match shows
    // that seeding with 1 restarts the sequence completely.
    std::thread([&] {
        plat::SeedRandom(12345);
        Draw(7);
        plat::SeedRandom(1);
        seededOne = Draw(100);
    }).join();
    EXPECT_EQ(seededOne, first);
}

TEST(RandomTest, SeedingOneThreadLeavesOthersAlone) {
    // Had this seed reached the new thread, its draws would differ from the seed 1 sequence
    // compared below.
    plat::SeedRandom(777);
    const std::vector<int> fresh = DrawOnNewThread(20);
    plat::SeedRandom(1);
    EXPECT_EQ(Draw(20), fresh);
}

TEST(RandomTest, ValuesCoverZeroToMax) {
    plat::SeedRandom(42);
    // Each bound starts at the opposite end, so the draws alone must bring it to 0 or 32767. With
    // 200000 draws over 32768 values, each comes up about six times on average, and the fixed seed
    // keeps the outcome repeatable.
    int lowest = plat::kRandomMax, highest = 0;
    for (int value : Draw(200000)) {
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(plat::kRandomMax, 32767);
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, plat::kRandomMax);
}

TEST(RandomTest, DifferentSeedsGiveDifferentSequences) {
    plat::SeedRandom(1);
    const std::vector<int> one = Draw(10);
    plat::SeedRandom(2);
    EXPECT_NE(Draw(10), one);
}

class ManualClockTest : public testing::Test {
protected:
    void SetUp() override { plat::testseam::UseManualClock(true); }
    void TearDown() override { plat::testseam::UseManualClock(false); }
};

TEST_F(ManualClockTest, StandsStillUntilAdvancedOrSlept) {
    const std::uint32_t start = plat::GetMilliseconds();
    EXPECT_EQ(plat::GetMilliseconds(), start);
    plat::testseam::AdvanceClock(30);
    EXPECT_EQ(plat::GetMilliseconds(), start + 30);
    // Compared as a difference, because earlier sleeps may already have been counted. The clock
    // ends at 30 + 16 = 46 past the start.
    const std::uint32_t sleeps = plat::testseam::SleepCount();
    plat::Sleep(16);
    EXPECT_EQ(plat::GetMilliseconds(), start + 46);
    EXPECT_EQ(plat::testseam::SleepCount(), sleeps + 1);
}

TEST(ClockTest, RealClockMovesForwardAcrossASleep) {
    const std::uint32_t before = plat::GetMilliseconds();
    plat::Sleep(5);
    EXPECT_GE(plat::GetMilliseconds() - before, 5u);
}

}  // namespace
