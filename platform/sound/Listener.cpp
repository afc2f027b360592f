// The listener's settings, kept on our side so that deferred ones can wait for the commit.
#include "platform/sound/Listener.h"

#include "platform/sound/SoundCore.h"

namespace plat {

// Keeps the listener's settings in the shared sound core and works on them under the core's lock.
// The setters go through Set, which picks the current or the pending field by member pointer: an
// immediate value is stored and applied at once, a deferred one waits for CommitDeferredSettings.
// The getters read a copy from Current. Without a core, setters do nothing and getters return
// default values.
template <typename Value>
void Listener::Set(Value sound_detail::ListenerState::*current,
                   std::optional<Value> sound_detail::ListenerState::*pending, const Value& value, Apply apply) {
    if (!core_) {
        return;
    }
    auto lock = core_->Enter();
    sound_detail::ListenerState& l = core_->Listener();
    if (apply == Apply::Deferred) {
        l.*pending = value;
        return;
    }
    // An immediate value also drops a waiting deferred one, which would otherwise replace it at
    // the next commit.
    l.*current = value;
    (l.*pending).reset();
    core_->ApplyListener();
}

void Listener::SetPosition(const Vec3& position, Apply apply) {
    Set(&sound_detail::ListenerState::position, &sound_detail::ListenerState::pendingPosition, position, apply);
}

void Listener::SetOrientation(const Vec3& front, const Vec3& top, Apply apply) {
    Set(&sound_detail::ListenerState::front, &sound_detail::ListenerState::pendingFront, front, apply);
    Set(&sound_detail::ListenerState::top, &sound_detail::ListenerState::pendingTop, top, apply);
}

void Listener::SetRolloffFactor(float factor, Apply apply) {
    Set(&sound_detail::ListenerState::rolloffFactor, &sound_detail::ListenerState::pendingRolloff, factor, apply);
}

void Listener::CommitDeferredSettings() {
    if (!core_) {
        return;
    }
    auto lock = core_->Enter();
    core_->CommitDeferredSettings();
}

sound_detail::ListenerState Listener::Current() const {
    if (!core_) {
        return {};
    }
    auto lock = core_->Enter();
    // The copy is made before the lock is released, so callers use it without locking.
    return core_->Listener();
}

Vec3 Listener::Position() const { return Current().position; }

Vec3 Listener::Front() const { return Current().front; }

float Listener::RolloffFactor() const { return Current().rolloffFactor; }

}  // namespace plat
