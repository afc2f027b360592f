#include "RandomInput.h"

#include <algorithm>

#include "platform/os/TestSeam.h"

namespace scenario {

namespace {

constexpr int kCursorStep = 24;           // pixels a small move goes at most along each axis
constexpr std::uint32_t kMoveOneIn = 3;   // frames with a small move
constexpr std::uint32_t kJumpOneIn = 90;  // frames where the cursor lands anywhere in the window
constexpr std::uint32_t kWheelOneIn = 200;
constexpr int kWheelNotch = 120;

}  // namespace

RandomInput::RandomInput(std::uint32_t seed) : generator_(seed) {}

void RandomInput::Reseed(std::uint32_t seed) { generator_.seed(seed); }

// mt19937's output is fixed by the standard, unlike the library's distributions, so a seed gives the same input
// with every compiler.
std::uint32_t RandomInput::Below(std::uint32_t count) { return static_cast<std::uint32_t>(generator_()) % count; }

void RandomInput::MoveCursor(plat::Size client) {
    if (OneIn(kJumpOneIn)) {
        cursor_ = {Between(0, client.width - 1), Between(0, client.height - 1)};
    } else if (OneIn(kMoveOneIn)) {
        cursor_.x += Between(-kCursorStep, kCursorStep);
        cursor_.y += Between(-kCursorStep, kCursorStep);
    }
    cursor_.x = std::clamp(cursor_.x, 0, std::max(client.width - 1, 0));
    cursor_.y = std::clamp(cursor_.y, 0, std::max(client.height - 1, 0));
}

plat::Point RandomInput::Step(plat::Size client) {
    MoveCursor(client);
    for (std::size_t i = 0; i < kHabits.size(); ++i) {
        const KeyHabit& habit = kHabits[i];
        if (OneIn(down_[i] ? habit.releaseOneIn : habit.pressOneIn)) {
            down_[i] = !down_[i];
            plat::testseam::SetKeyDown(habit.key, down_[i]);
        }
    }
    if (OneIn(kWheelOneIn)) {
        const int delta = OneIn(2) ? kWheelNotch : -kWheelNotch;
        plat::testseam::PostMessage({plat::MessageKind::MouseWheel, 0, 0, 0, delta});
    }
    return cursor_;
}

void RandomInput::ReleaseKeys() {
    for (std::size_t i = 0; i < kHabits.size(); ++i) {
        if (down_[i]) plat::testseam::SetKeyDown(kHabits[i].key, false);
        down_[i] = false;
    }
}

}  // namespace scenario
