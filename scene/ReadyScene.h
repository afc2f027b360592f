// The ready scene of a side: the first child of every parent scene. Its first update starts the one loading
// thread that loads the side's world; while the parent's loading flag is set it animates and draws only the
// loading screen (it reads no keys and never touches the world); in the update that sees the flag cleared it
// makes the side's first real scene, then joins the thread, then hands the new scene to its parent, which
// draws it in that same frame.
//
// The thread object lives here, the mutex and the flag in the parent (ParentScene.h). A thread that cannot be
// started is replaced by loading on the main thread inside the same update.
#pragma once

#include <memory>
#include <system_error>
#include <thread>

#include "platform/log/Log.h"
#include "scene/NowLoading.h"
#include "scene/SceneBase.h"

// What a parent needs of its ready scene when it goes: the loading thread finished and joined.
class LoadingReady {
public:
    // Waits for a started loading thread that has not been joined yet; nothing otherwise.
    virtual void JoinLoadingThread() = 0;
    // Whether the loading thread has been started (in the ready scene's first update); it may be done since.
    virtual bool HasStartedLoading() const = 0;

protected:
    ~LoadingReady() = default;
};

// `Parent` provides LoadThread (the body of the loading thread) and ReadLoadingFlag; `ChildScene` is the
// side's child base. Its cursor texture goes stale as the load clears the resource cache; the ready scene
// never draws it.
template <class Parent, class ChildScene>
class ReadyScene : public ChildScene, public LoadingReady {
public:
    ~ReadyScene() override { JoinLoadingThread(); }

    SceneBase* Update(Parent& parent) override {
        if (!thread_) StartLoading(parent);
        if (parent.ReadLoadingFlag() != 0) {
            if (NowLoading* screen = this->GetNowLoading()) screen->Update();
            return this;
        }
        // The new scene is made while the thread may still be leaving its function: it reads only what the
        // load wrote before it cleared the flag.
        SceneBase* next = CreateFirstScene();
        JoinLoadingThread();
        return next ? next : this;
    }

    void Draw(Parent& parent) override {
        if (parent.ReadLoadingFlag() == 0) return;
        if (NowLoading* screen = this->GetNowLoading()) screen->Draw();
    }

    void JoinLoadingThread() override {
        if (thread_ && thread_->joinable()) thread_->join();
    }
    bool HasStartedLoading() const override { return thread_ != nullptr; }
    bool IsLoadingThreadJoined() const { return thread_ && !thread_->joinable(); }

protected:
    // The side's first real scene; null while the side has none to go on with (the ready scene then stays).
    virtual SceneBase* CreateFirstScene() = 0;
    // Right after the loading thread has been started.
    virtual void OnLoadingStarted(Parent&) {}

private:
    void StartLoading(Parent& parent) {
        try {
            thread_ = std::make_unique<std::thread>([&parent] { parent.LoadThread(); });
        } catch (const std::system_error& error) {
            plat::LogWarning("scene", "the loading thread could not start (%s): loading on the main thread",
                             error.what());
            thread_ = std::make_unique<std::thread>();
            parent.LoadThread();
        }
        OnLoadingStarted(parent);
    }

    std::unique_ptr<std::thread> thread_;  // null until the first update; not joinable once joined
};
