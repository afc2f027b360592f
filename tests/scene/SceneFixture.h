// The scenes as the game runs them, without the main loop: the game window (hidden), the graphics device,
// the sound device on a loopback (so that what the scenes play can be measured), scripted keys, cursor and
// message boxes, and the data/ of the build folder. Everything the scenes leave behind in the singletons is
// emptied after each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ApplicationState.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/graphics/SpriteQueue.h"
#include "engine/input/Input.h"
#include "engine/music/SoundRegistry.h"
#include "engine/resource/ResourceManager.h"
#include "engine/sound/SoundManager.h"
#include "platform/os/KeyState.h"
#include "platform/os/TestSeam.h"
#include "platform/os/Window.h"
#include "platform/sound/SoundTestSeam.h"
#include "scene/MenuButtonList.h"

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace seam = plat::testseam;
        seam::UseScriptedKeys(true);
        seam::UseScriptedCursor(true);
        seam::UseScriptedMessageBoxes(true);
        seam::OnMessageBoxProblem(
            [](const plat::MessageBoxRequest&, const std::string&) { return plat::MessageBoxResult::Ok; });
        seam::UseLoopbackSound(plat::LoopbackOptions{});
        window_ = plat::Window::Create("VORDANE", 1280, 720);
        ASSERT_NE(window_, nullptr);
        ApplicationState::GetInstance().Reset();
        ApplicationState::GetInstance().SetWindow(window_.get());
        ApplicationState::GetInstance().SetClientSize(1280, 720);
        ASSERT_TRUE(GraphicsManager::GetInstance().Init(window_.get(), 1280, 720, false));
        GraphicsManager::GetInstance().SetDefaultRenderStates();
        SoundManager::GetInstance().Init(window_.get());
        SettleKeys();
    }

    void TearDown() override {
        MenuButtonList::GetInstance().Clear();
        MenuButtonList::GetInstance().SetClickSound(nullptr);
        SpriteQueue::GetInstance().Clear();
        QuadBatch::GetInstance().Clear();
        SoundRegistry::GetInstance().Clear();
        ResourceManager::GetInstance().Clear();
        SettleKeys();
        SoundManager::GetInstance().Release();
        GraphicsManager::GetInstance().Release();
        ApplicationState::GetInstance().Reset();
        window_.reset();
        namespace seam = plat::testseam;
        seam::UseLoopbackSound(std::nullopt);
        seam::OnMessageBoxProblem(nullptr);
        seam::UseScriptedMessageBoxes(false);
        seam::UseScriptedCursor(false);
        seam::UseScriptedKeys(false);
    }

    // Every key up, and the key table's edges run out, so that a test starts with no press pending.
    static void SettleKeys() {
        for (int key : {plat::key::kLeftButton, plat::key::kEscape}) {
            plat::testseam::SetKeyDown(key, false);
            Input::GetKey(key);
            Input::GetKey(key);
        }
    }

    // The cursor at a point of the back buffer (the client area is the back buffer's size here).
    void MoveMouse(int x, int y) { plat::testseam::SetCursorPosition(window_->ClientToScreen({x, y})); }
    static void HoldLeftButton(bool down) { plat::testseam::SetKeyDown(plat::key::kLeftButton, down); }

    static std::vector<std::string> ShownMessages() {
        std::vector<std::string> texts;
        for (const plat::MessageBoxRequest& box : plat::testseam::ShownMessageBoxes()) texts.push_back(box.text);
        return texts;
    }

    // The mean square of the loopback mix over the next `frames` frames, both channels.
    static double MixEnergy(std::size_t frames = 8192) {
        std::vector<std::int16_t> mix(frames * 2);
        plat::testseam::RenderSound(mix);
        double energy = 0.0;
        for (std::int16_t sample : mix) energy += static_cast<double>(sample) * sample;
        return energy / static_cast<double>(mix.size());
    }

    static std::size_t PlayingSources() { return SoundManager::GetInstance().GetDevice().PlayingSourceCount(); }

    std::unique_ptr<plat::Window> window_;
};
