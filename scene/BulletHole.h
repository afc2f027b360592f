// BulletHole: the click toy of the loading, title and stage-select screens. Holding the left mouse button
// shoots holes into the screen: one on the first frame of the press and one every 7th frame after, each with
// a random size and turn and a shot sound. The newest 20 holes stay; older ones fade out. The toy owns its
// texture and sound outright, because the loading thread empties and refills the resource cache while the
// loading screen still shoots. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/Texture.h"
#include "engine/sound/Sound.h"
#include "platform/os/Window.h"

struct BULLET_HOLE {
    std::int32_t x, y;   // centre, back-buffer pixels
    float rotation;      // degrees, a whole number 0..359
    std::int32_t size;   // edge length in pixels, 120..220
    std::int32_t alpha;  // 255 when made
};

class BulletHole {
public:
    static constexpr std::uint32_t kShotCopies = 10;   // up to ten shots overlap
    static constexpr std::uint32_t kShotInterval = 7;  // frames between holes while the button is held
    static constexpr std::size_t kLastingHoles = 20;   // the newest holes that do not fade
    static constexpr std::int32_t kFadePerFrame = 5;

    // Loads "data/effect/BulletHole02.png" and "data/Sound/SE/Turret06.wav" (10 copies, not positional).
    // Either may fail: the toy then shoots invisible or silent holes.
    BulletHole();

    // One frame: the mouse position, a new hole while the button is held, the ageing of the old ones.
    void Update();
    // Queues every hole, oldest first, tinted with the colour (255, 255, 255 keeps the texture's own).
    void Draw(int red, int green, int blue);

    Sound& GetShotSound() { return shotSound_; }
    const std::vector<BULLET_HOLE>& GetHoles() const { return holes_; }
    std::uint32_t GetHoldCounter() const { return holdCounter_; }

private:
    void Shoot();
    void AgeHoles();

    Texture texture_;
    Sound shotSound_;
    std::vector<BULLET_HOLE> holes_;  // oldest first
    std::uint32_t holdCounter_ = 0;   // frames since the left button went down; 0 while it is up
    plat::Point mouse_;               // back-buffer pixels, refreshed by each update
};
