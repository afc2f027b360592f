// The clock over std::chrono, with the manual mode of the test seam.
#include "platform/os/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

#include "platform/os/TestSeam.h"

namespace plat {

namespace {

// Supplies millisecond time, sleeping and calendar seconds, taking the milliseconds from the
// steady clock or, in manual mode, from a counter that moves only when Sleep or AdvanceClock adds
// to it. The shared state is atomic, so threads can use it without a lock.
std::atomic<bool> manualClock{false};
std::atomic<std::uint32_t> manualNow{0};
std::atomic<std::uint32_t> sleepCalls{0};

std::uint32_t RealMilliseconds() {
    using namespace std::chrono;
    // Set on the first call, so time counts from there. The cast keeps the low 32 bits: after
    // about 49.7 days the result wraps, and 4294967301 ms reads as 5.
    static const steady_clock::time_point start = steady_clock::now();
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

}  // namespace

std::uint32_t GetMilliseconds() { return manualClock ? manualNow.load() : RealMilliseconds(); }

void Sleep(std::uint32_t milliseconds) {
    // Counted in both modes, before the manual branch returns.
    ++sleepCalls;
    if (manualClock) {
        manualNow += milliseconds;
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void BeginTimerPeriod(std::uint32_t) {}

void EndTimerPeriod(std::uint32_t) {}

std::uint32_t GetCalendarSeconds() { return static_cast<std::uint32_t>(std::time(nullptr)); }

namespace testseam {

// Switching modes leaves manualNow as it was, so manual time resumes from its last value.
void UseManualClock(bool manual) { manualClock = manual; }

void AdvanceClock(std::uint32_t milliseconds) { manualNow += milliseconds; }

std::uint32_t SleepCount() { return sleepCalls; }

}  // namespace testseam

}  // namespace plat
