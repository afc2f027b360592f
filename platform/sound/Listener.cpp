// The listener's settings, kept on our side so that deferred ones can wait for the commit.
#include "platform/sound/Listener.h"

#include "platform/sound/SoundCore.h"

namespace plat {

void Listener::SetPosition(const Vec3& position, Apply apply) {
    if (!core_) {
        return;
    }
    auto lock = core_->Enter();
    sound_detail::ListenerState& l = core_->Listener();
    if (apply == Apply::Deferred) {
        l.pendingPosition = position;
        return;
    }
    l.position = position;
    l.pendingPosition.reset();
    core_->ApplyListener();
}

void Listener::SetOrientation(const Vec3& front, const Vec3& top, Apply apply) {
    if (!core_) {
        return;
    }
    auto lock = core_->Enter();
    sound_detail::ListenerState& l = core_->Listener();
    if (apply == Apply::Deferred) {
        l.pendingFront = front;
        l.pendingTop = top;
        return;
    }
    l.front = front;
    l.top = top;
    l.pendingFront.reset();
    l.pendingTop.reset();
    core_->ApplyListener();
}

void Listener::SetRolloffFactor(float factor, Apply apply) {
    if (!core_) {
        return;
    }
    auto lock = core_->Enter();
    sound_detail::ListenerState& l = core_->Listener();
    if (apply == Apply::Deferred) {
        l.pendingRolloff = factor;
        return;
    }
    l.rolloffFactor = factor;
    l.pendingRolloff.reset();
    core_->ApplyListener();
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
    return core_->Listener();
}

Vec3 Listener::Position() const { return Current().position; }

Vec3 Listener::Front() const { return Current().front; }

float Listener::RolloffFactor() const { return Current().rolloffFactor; }

}  // namespace plat
