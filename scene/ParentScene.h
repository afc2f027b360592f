// The parent side of the scene tree, shared by TitleParent and GameParent: one child at a time, the loading of
// the side's world with its mutex and loading flag, and the releases of that world.
//
// Swap rules: the parent forwards its update to the child. The child returns itself to stay, a new child of
// the same side (constructed inside the old child's update, so before the old one dies) to be swapped in and
// drawn in the same frame, or a new parent, which goes up to the main loop while the old child stays in place
// until the main loop deletes this parent.
//
// Releases: each parent releases only its own side's world, on the main thread, when it is made and when it
// goes; so a switch of sides runs the new side's release, then the old side's. The loading thread's load
// begins with its own release again. Sprites queued before a release are dropped with it, so that no queued
// sprite reaches the frame's draw with a texture that the release freed.
//
// Loading flag: 1 from construction until the loading thread has finished the world's load; written once by
// that thread and read by the ready scene in every update and draw, always under the mutex. While it is 1 the
// main thread touches nothing that the load fills.
//
// Going: a started loading thread is waited for first (closing the window during a load ends the program
// cleanly), then the world is released and the child deleted. The derived parent's destructor calls Teardown
// first thing, so its own members outlive the thread.
#pragma once

#include <cstdint>
#include <mutex>

#include "engine/graphics/SpriteQueue.h"
#include "scene/Child.h"
#include "scene/ReadyScene.h"

// `Parent` is the derived parent; `ChildScene` its side's child base (Update and Draw take the parent);
// `Ready` its ready scene (a ReadyScene<Parent, ChildScene>); `World` its side's world singleton (GetInstance,
// Load, Release).
template <class Parent, class ChildScene, class Ready, class World>
class ParentScene : public Child {
public:
    SceneBase* Update(Child**) override {
        if (!child_) return this;
        SceneBase* next = child_->Update(Self());
        if (next == child_) return this;
        if (auto* child = dynamic_cast<ChildScene*>(next)) {
            delete child_;
            child_ = child;
            return this;
        }
        return next;
    }

    void Draw() override {
        if (child_) child_->Draw(Self());
    }

    // Nothing in the game calls it; it goes as a parent goes, the thread waited for first.
    void Finalize() override { Teardown(); }

    // The body of the loading thread.
    void LoadThread() {
        World::GetInstance().Load();
        const std::lock_guard lock(mutex_);
        loadingFlag_ = 0;
    }

    std::int32_t ReadLoadingFlag() const {
        const std::lock_guard lock(mutex_);
        return loadingFlag_;
    }

    ChildScene* GetChild() const { return child_; }

protected:
    ParentScene() {
        ReleaseWorld();
        auto* ready = new Ready;
        ready->CreateNowLoading();
        child_ = ready;
    }
    ~ParentScene() override = default;

    void Teardown() {
        if (!child_) return;
        if (auto* ready = dynamic_cast<LoadingReady*>(child_)) ready->JoinLoadingThread();
        ReleaseWorld();
        delete child_;
        child_ = nullptr;
    }

private:
    Parent& Self() { return static_cast<Parent&>(*this); }

    void ReleaseWorld() {
        World::GetInstance().Release();
        SpriteQueue::GetInstance().Clear();
    }

    ChildScene* child_ = nullptr;  // owned
    mutable std::mutex mutex_;     // guards loadingFlag_
    std::int32_t loadingFlag_ = 1;
};
