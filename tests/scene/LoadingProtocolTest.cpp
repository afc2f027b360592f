// The loading protocol of the parent and ready scenes, driven through a scripted pair that uses the game's
// own ParentScene and ReadyScene over a world whose load blocks until the test lets it finish: the loading
// screen runs while the load does, the first scene is made before the thread is joined and drawn in the same
// frame, a parent that goes during a load waits for it before releasing, and the swap rules of the children.
// Then the title side's real parent, over the real title world.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "scene/ParentScene.h"
#include "scene/ReadyScene.h"
#include "scene/Title.h"
#include "scene/TitleParent.h"
#include "scene/TitleReady.h"
#include "tests/scene/SceneFixture.h"

namespace {

using Log = std::vector<std::string>;

// What happened, in order, on whichever thread.
class Events {
public:
    void Add(const std::string& event) {
        const std::lock_guard lock(mutex_);
        events_.push_back(event);
        changed_.notify_all();
    }
    Log Get() const {
        const std::lock_guard lock(mutex_);
        return events_;
    }
    void Clear() {
        const std::lock_guard lock(mutex_);
        events_.clear();
    }
    // Waits (at most ten seconds, a watchdog) until `event` has happened.
    bool WaitFor(const std::string& event) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10),
                                 [&] { return std::find(events_.begin(), events_.end(), event) != events_.end(); });
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Log events_;
};

Events& Happened() {
    static Events events;
    return events;
}

// A world whose load waits for the gate; its release notes when it runs while a load is still going.
class BlockingWorld {
public:
    static BlockingWorld& GetInstance() {
        static BlockingWorld world;
        return world;
    }
    void Load() {
        Happened().Add("load begins");
        {
            std::unique_lock lock(mutex_);
            loading_ = true;
            opened_.wait(lock, [this] { return open_; });
            loading_ = false;
        }
        Happened().Add("load ends");
    }
    void Release() {
        const std::lock_guard lock(mutex_);
        Happened().Add(loading_ ? "release during the load" : "release");
    }
    void Close() {
        const std::lock_guard lock(mutex_);
        open_ = false;
    }
    void Open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
    bool loading_ = false;
};

class ScriptedParent;

class ScriptedChild : public SceneBase {
public:
    virtual SceneBase* Update(ScriptedParent& parent) = 0;
    virtual void Draw(ScriptedParent& parent) = 0;
};

// A real scene of the side: logs its life, and returns what `next` makes (itself when it makes nothing).
class ScriptedScene : public ScriptedChild {
public:
    explicit ScriptedScene(std::string name) : name_(std::move(name)) { Happened().Add(name_ + " made"); }
    ~ScriptedScene() override { Happened().Add(name_ + " deleted"); }
    SceneBase* Update(ScriptedParent&) override {
        Happened().Add("update " + name_);
        SceneBase* made = next ? next() : nullptr;
        return made ? made : this;
    }
    void Draw(ScriptedParent&) override { Happened().Add("draw " + name_); }

    std::function<SceneBase*()> next;

private:
    std::string name_;
};

class ScriptedReady : public ReadyScene<ScriptedParent, ScriptedChild> {
public:
    ~ScriptedReady() override {
        Happened().Add(std::string("ready deleted, thread ") + (IsLoadingThreadJoined() ? "joined" : "not joined"));
    }
    // Before the first update polls the flag, wait for the load to have finished.
    static inline bool waitForTheLoad = false;

protected:
    SceneBase* CreateFirstScene() override {
        Happened().Add(std::string("first scene asked for, thread ") +
                       (IsLoadingThreadJoined() ? "joined" : "not joined"));
        return new ScriptedScene("first");
    }
    void OnLoadingStarted(ScriptedParent&) override {
        Happened().Add("loading started");
        if (waitForTheLoad) {
            EXPECT_TRUE(Happened().WaitFor("load flag cleared"));
        }
    }
};

class ScriptedParent : public ParentScene<ScriptedParent, ScriptedChild, ScriptedReady, BlockingWorld> {
public:
    ~ScriptedParent() override {
        Happened().Add("parent goes");
        Teardown();
    }
    void LoadThread() {
        ParentScene::LoadThread();
        Happened().Add("load flag cleared");
    }
};

class LoadingProtocolTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Happened().Clear();
        BlockingWorld::GetInstance().Close();
        ScriptedReady::waitForTheLoad = false;
    }
    void TearDown() override {
        BlockingWorld::GetInstance().Open();
        SceneTest::TearDown();
    }
    ScriptedReady* Ready(const ScriptedParent& parent) { return dynamic_cast<ScriptedReady*>(parent.GetChild()); }
};

TEST_F(LoadingProtocolTest, TheLoadingScreenRunsUntilTheLoadEndsThenTheFirstSceneIsMadeBeforeTheJoin) {
    auto* parent = new ScriptedParent;
    EXPECT_EQ(Happened().Get(), (Log{"release"})) << "a parent releases its side when it is made";
    EXPECT_EQ(parent->ReadLoadingFlag(), 1);
    ScriptedReady* ready = Ready(*parent);
    ASSERT_NE(ready, nullptr);
    ASSERT_NE(ready->GetNowLoading(), nullptr);

    for (int frame = 1; frame <= 3; ++frame) {
        EXPECT_EQ(parent->Update(nullptr), parent);
        parent->Draw();
        EXPECT_EQ(ready->GetNowLoading()->GetIconFrame(), frame) << "the loading screen animates each frame";
        EXPECT_EQ(SpriteQueue::GetInstance().Count(), 3u) << "icon, caption and cursor";
        SpriteQueue::GetInstance().Clear();
    }
    ASSERT_TRUE(Happened().WaitFor("load begins"));
    EXPECT_EQ(parent->GetChild(), ready);
    EXPECT_EQ(parent->ReadLoadingFlag(), 1);

    BlockingWorld::GetInstance().Open();
    ASSERT_TRUE(Happened().WaitFor("load flag cleared"));
    Happened().Clear();
    EXPECT_EQ(parent->Update(nullptr), parent) << "the first scene is swapped in, not passed up";
    parent->Draw();
    EXPECT_EQ(
        Happened().Get(),
        (Log{"first scene asked for, thread not joined", "first made", "ready deleted, thread joined", "draw first"}));
    EXPECT_EQ(SpriteQueue::GetInstance().Count(), 0u) << "the frame that sees the load done draws no loading screen";
    delete parent;
}

TEST_F(LoadingProtocolTest, ALoadDoneBeforeTheFirstPollGoesOnInThatSameUpdate) {
    ScriptedReady::waitForTheLoad = true;
    BlockingWorld::GetInstance().Open();
    auto* parent = new ScriptedParent;
    NowLoading* screen = Ready(*parent)->GetNowLoading();
    ASSERT_NE(screen, nullptr);
    Happened().Clear();
    EXPECT_EQ(parent->Update(nullptr), parent);
    const Log events = Happened().Get();
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events.back(), "ready deleted, thread joined");
    EXPECT_NE(std::find(events.begin(), events.end(), "first made"), events.end());
    EXPECT_NE(dynamic_cast<ScriptedScene*>(parent->GetChild()), nullptr);
    delete parent;
}

TEST_F(LoadingProtocolTest, AParentThatGoesDuringALoadWaitsForItBeforeReleasing) {
    auto* parent = new ScriptedParent;
    parent->Update(nullptr);
    ASSERT_TRUE(Happened().WaitFor("load begins"));
    std::thread quitting([parent] { delete parent; });
    ASSERT_TRUE(Happened().WaitFor("parent goes"));
    BlockingWorld::GetInstance().Open();
    quitting.join();
    const Log events = Happened().Get();
    EXPECT_EQ(std::count(events.begin(), events.end(), "release during the load"), 0);
    const auto loadEnds = std::find(events.begin(), events.end(), "load ends");
    const auto secondRelease = std::find(events.begin() + 1, events.end(), "release");
    ASSERT_NE(loadEnds, events.end());
    ASSERT_NE(secondRelease, events.end());
    EXPECT_LT(loadEnds, secondRelease) << "the load ends before the side is released";
    EXPECT_EQ(events.back(), "ready deleted, thread joined") << "the child is deleted last";
}

TEST_F(LoadingProtocolTest, ChildrenAreSwappedInAfterBeingMadeAndANewParentGoesUpWithTheOldChildKept) {
    BlockingWorld::GetInstance().Open();
    auto* parent = new ScriptedParent;
    parent->Update(nullptr);
    ASSERT_TRUE(Happened().WaitFor("load flag cleared"));
    parent->Update(nullptr);
    auto* first = dynamic_cast<ScriptedScene*>(parent->GetChild());
    ASSERT_NE(first, nullptr);

    ScriptedScene* second = nullptr;
    first->next = [&] { return second = new ScriptedScene("second"); };
    Happened().Clear();
    EXPECT_EQ(parent->Update(nullptr), parent);
    parent->Draw();
    EXPECT_EQ(Happened().Get(), (Log{"update first", "second made", "first deleted", "draw second"}));
    EXPECT_EQ(parent->GetChild(), second);

    ScriptedParent* newParent = nullptr;
    second->next = [&] { return newParent = new ScriptedParent; };
    Happened().Clear();
    EXPECT_EQ(parent->Update(nullptr), newParent) << "a new parent goes up to the main loop";
    EXPECT_EQ(parent->GetChild(), second) << "the child that made it stays until its parent goes";
    EXPECT_EQ(Happened().Get(), (Log{"update second", "release"}));
    Happened().Clear();
    delete parent;
    EXPECT_EQ(Happened().Get(), (Log{"parent goes", "release", "second deleted"}));
    delete newParent;
}

// The title side's own parent over the real title world: the silent toy from the first update on, the ready
// scene's cursor texture gone stale as the load begins (the load frees it), then the title menu.
TEST_F(LoadingProtocolTest, TheTitleParentLoadsTheTitleWorldAndHandsOverToTheTitle) {
    // Held so that a failed assertion still waits for the loading thread before the fixture empties the cache.
    auto parent = std::make_unique<TitleParent>();
    EXPECT_EQ(parent->GetTitleToy(), nullptr) << "no toy before the first update";
    auto* ready = dynamic_cast<TitleReady*>(parent->GetChild());
    ASSERT_NE(ready, nullptr);
    EXPECT_NE(ready->GetCursorTexture().get(), nullptr);
    parent->Update(nullptr);
    ASSERT_NE(parent->GetTitleToy(), nullptr);

    // Frames as long as the load takes (slow under the race detector on a busy machine); the bound only stops a
    // load that never ends. The ready scene stays until the update after the load.
    for (int frame = 0; frame < 600000 && parent->ReadLoadingFlag() != 0; ++frame) {
        parent->Draw();
        SpriteQueue::GetInstance().Clear();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (parent->ReadLoadingFlag() == 0) break;
        parent->Update(nullptr);
    }
    ASSERT_EQ(parent->ReadLoadingFlag(), 0);
    ASSERT_EQ(parent->GetChild(), ready);
    EXPECT_FALSE(ready->GetCursorTexture().IsCurrent()) << "the load cleared the cache it came from";
    parent->Update(nullptr);
    auto* title = dynamic_cast<Title*>(parent->GetChild());
    ASSERT_NE(title, nullptr);
    EXPECT_NE(title->GetCursorTexture().get(), nullptr);
    EXPECT_EQ(MenuButtonList::GetInstance().Count(), 1u) << "the title menu's one button";
    EXPECT_NE(MenuButtonList::GetInstance().GetClickSound().get(), nullptr);
    EXPECT_GE(PlayingSources(), 1u) << "the title music";
    parent.reset();
    EXPECT_FALSE(MenuButtonList::GetInstance().GetClickSound().IsCurrent()) << "stale with the cache it came from";
    EXPECT_EQ(PlayingSources(), 0u);
}

}  // namespace
