// The 3D listener: where the game hears from (the camera), which way it faces, and how fast sounds fade with
// distance. Settings given with Apply::Deferred wait, together with the buffers' deferred 3D settings, for
// CommitDeferredSettings, which the game runs once per world update. Coordinates are the game's left-handed ones.
#pragma once

#include "platform/math/Vector.h"
#include "platform/sound/SoundTypes.h"

#include <memory>
#include <optional>

namespace plat {

namespace sound_detail {
class SoundCore;
struct ListenerState;
}  // namespace sound_detail

class Listener {
public:
    Listener() = default;
    explicit Listener(std::shared_ptr<sound_detail::SoundCore> core) : core_(std::move(core)) {}

    bool IsValid() const { return core_ != nullptr; }
    void SetPosition(const Vec3& position, Apply apply);
    void SetOrientation(const Vec3& front, const Vec3& top, Apply apply);
    void SetRolloffFactor(float factor, Apply apply);
    void CommitDeferredSettings();

    // The settings in effect (deferred ones count once committed).
    Vec3 Position() const;
    Vec3 Front() const;
    float RolloffFactor() const;

    void Release() { core_.reset(); }

private:
    sound_detail::ListenerState Current() const;
    // Stores a setting now or for the next commit.
    template <typename Value>
    void Set(Value sound_detail::ListenerState::*current, std::optional<Value> sound_detail::ListenerState::*pending,
             const Value& value, Apply apply);

    std::shared_ptr<sound_detail::SoundCore> core_;
};

}  // namespace plat
