// A fixture that starts the game's sound manager on a loopback device and writes WAV fixtures to a scratch
// folder, so that sounds load and play exactly as in the game and their mix can be measured.
#pragma once

#include "engine/sound/SoundManager.h"
#include "platform/sound/SoundTestSeam.h"
#include "support/RiffBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class SoundFixture : public ::testing::Test {
protected:
    struct Energy {
        double left = 0.0;
        double right = 0.0;
    };

    void SetUp() override {
        plat::testseam::UseLoopbackSound(plat::LoopbackOptions{});
        SoundManager::GetInstance().Init(nullptr);
        ASSERT_TRUE(SoundManager::GetInstance().GetDevice().HasOutput());
    }

    void TearDown() override {
        SoundManager::GetInstance().Release();
        plat::testseam::UseLoopbackSound(std::nullopt);
        std::filesystem::remove_all(dir_);
    }

    // Writes `bytes` under the scratch folder and returns the path to load it by.
    std::string Write(const std::string& name, const riffbytes::Bytes& bytes) {
        riffbytes::WriteFile(dir_ / name, bytes);
        return (dir_ / name).string();
    }

    // Mixes `frames` frames; returns each channel's mean square over the second half.
    static Energy Render(std::size_t frames = 8192) {
        std::vector<std::int16_t> mix(frames * 2);
        plat::testseam::RenderSound(mix);
        Energy e;
        for (std::size_t i = frames / 2; i < frames; ++i) {
            e.left += static_cast<double>(mix[2 * i]) * mix[2 * i];
            e.right += static_cast<double>(mix[2 * i + 1]) * mix[2 * i + 1];
        }
        return e;
    }

    static std::size_t PlayingSources() { return SoundManager::GetInstance().GetDevice().PlayingSourceCount(); }

    const std::filesystem::path dir_ = scratch::MakeFolder();
};
