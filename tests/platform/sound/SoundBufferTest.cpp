// Behaviour of the sound device through a loopback device: what is heard, where, how loud, and when.
#include "LoopbackMix.h"

#include "platform/sound/Listener.h"
#include "platform/sound/PrimaryBuffer.h"
#include "platform/sound/SoundDevice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using loopback::Energy;
using plat::Apply;
using plat::BufferControl;
using plat::Sound3DMode;
using plat::Vec3;

// Plays tones through a loopback device and judges the settings by the samples that come out and
// by what the handles report. Time moves on as the tests pull frames: Render pulls a block and
// measures it, Skip pulls one and throws it away. Most tests share the fixture's device, primary
// buffer and listener; those on the source limit, closing and empty handles make their own, and
// the gain table needs none. kSecond counts frames, one second at the tones' 44100 Hz.
constexpr std::size_t kSecond = 44100;

class LoopbackDevice : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(device_.HasOutput()) << "the loopback device must open without a sound card";
        // Render relies on stereo output: it makes room for two samples per frame and measures
        // them as left, then right.
        ASSERT_TRUE(primary_.SetFormat(plat::StereoPcm16(44100)));
        listener_.SetRolloffFactor(0.01f, Apply::Immediate);
    }

    // Mixes `frames` frames and returns the per-channel energy of the last three quarters, after the library's
    // gain ramps have settled.
    Energy Render(std::size_t frames = 8192) {
        std::vector<std::int16_t> mix(frames * 2);
        device_.RenderSamples(mix);
        // Drops frames / 2 samples, a quarter of the block: 4096 of the 16384 samples for 8192
        // frames. That number must be even, so keep frames a multiple of 4, or left and right
        // change places in the measurement.
        return loopback::Measure(std::vector<std::int16_t>(mix.begin() + static_cast<long>(frames / 2), mix.end()));
    }

    void Skip(std::size_t frames) {
        std::vector<std::int16_t> mix(frames * 2);
        device_.RenderSamples(mix);
    }

    // The energy heard from a looping tone buffer with the given 3D settings.
    Energy HearAt(const Vec3& position, Sound3DMode mode = Sound3DMode::Normal) {
        // The buffer is local: it lives through the measurement and is gone before the next
        // position is tried, so each call hears a tone of its own.
        plat::SoundBuffer buffer = loopback::MonoTone(device_, kSecond);
        buffer.Set3DMode(mode, Apply::Immediate);
        buffer.Set3DPosition(position, Apply::Immediate);
        EXPECT_TRUE(buffer.Play(true));
        return Render();
    }

    // The order of these three matters: members are initialised as declared, and each one is made
    // from the one before it.
    plat::SoundDevice device_ = plat::SoundDevice::OpenLoopback();
    plat::PrimaryBuffer primary_ = device_.CreatePrimaryBuffer();
    plat::Listener listener_ = primary_.GetListener();
};

TEST(SoundVolume, HundredthsOfADecibelBecomeGain) {
    struct Case {
        std::int32_t volume;
        float gain;
    };
    // The gain is 10^(volume / 2000): -600 gives 10^-0.3 = 0.5012, and -2000, which is 20 dB down,
    // gives 0.1.
    const Case cases[] = {{0, 1.0f},     {-600, 0.5012f}, {-1000, 0.3162f},
                          {-2000, 0.1f}, {-6000, 0.001f}, {-9999, 1.00115e-5f}};
    for (const Case& c : cases) {
        // The tolerance is a thousandth of the expected gain. A fixed one that suits 1.0 would let
        // almost any value pass for 1.00115e-5.
        EXPECT_NEAR(plat::GainFromVolume(c.volume), c.gain, c.gain * 1e-3f) << c.volume;
    }
    // The power formula gets small but does not reach zero, so silence has to be a case of its
    // own.
    EXPECT_EQ(plat::GainFromVolume(plat::kVolumeSilent), 0.0f) << "the silent volume must be exactly silent";
}

TEST_F(LoopbackDevice, VolumeScalesTheHeardAmplitude) {
    plat::SoundBuffer buffer = loopback::MonoTone(device_, kSecond);
    buffer.Set3DMode(Sound3DMode::Disabled, Apply::Immediate);
    ASSERT_TRUE(buffer.Play(true));
    const Energy full = Render();
    ASSERT_TRUE(buffer.SetVolume(-1000));
    Skip(4096);
    const Energy lowered = Render();
    // Energy is a mean square, so the root of the ratio compares amplitudes: 10 dB down is a tenth
    // of the energy and 0.316 of the amplitude.
    EXPECT_NEAR(std::sqrt(lowered.Total() / full.Total()), 0.316, 0.01);
    ASSERT_TRUE(buffer.SetVolume(plat::kVolumeSilent));
    Skip(4096);
    // What is left is the output's dither, below one step of the 16-bit output.
    EXPECT_LT(Render().Total(), 2.0);
    EXPECT_FALSE(buffer.SetVolume(1)) << "volumes above full are refused";
    EXPECT_FALSE(buffer.SetVolume(-10001));
    // The two refused calls must leave the last accepted volume in place.
    EXPECT_EQ(buffer.GetVolume(), plat::kVolumeSilent);
}

TEST_F(LoopbackDevice, PositionedSoundIsHeardOnItsSide) {
    // Game axes are left-handed: facing +z, +x is to the right.
    const Energy right = HearAt({10.0f, 0.0f, 0.0f});
    // Four times the energy is twice the amplitude, a clear lean to one side without asking for
    // silence on the other.
    EXPECT_GT(right.right, 4.0 * right.left);
    const Energy left = HearAt({-10.0f, 0.0f, 0.0f});
    EXPECT_GT(left.left, 4.0 * left.right);
}

TEST_F(LoopbackDevice, HandednessHoldsForATurnedListener) {
    // Facing +x in left-handed axes, -z is to the right. Without the z flip at the edge this lands left.
    listener_.SetOrientation({1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, Apply::Immediate);
    // In left-handed axes the right-hand direction is up x front: (0, 1, 0) x (1, 0, 0) = (0, 0,
    // -1), which is where this sound lies.
    const Energy e = HearAt({0.0f, 0.0f, -10.0f});
    EXPECT_GT(e.right, 4.0 * e.left);
}

TEST_F(LoopbackDevice, DisabledModeIsCentredWhereverPlayed) {
    for (const Vec3& where : {Vec3{300.0f, 0.0f, 0.0f}, Vec3{-40.0f, 5.0f, -90.0f}, Vec3{0.0f, 0.0f, 0.0f}}) {
        const Energy e = HearAt(where, Sound3DMode::Disabled);
        EXPECT_NEAR(e.left / e.right, 1.0, 0.01) << where.x << "," << where.z;
        // Comparing the total with a tone at the origin shows that distance does not weaken the
        // sound either; the left to right ratio alone would miss that.
        const Energy centred = HearAt({}, Sound3DMode::Disabled);
        EXPECT_NEAR(e.Total() / centred.Total(), 1.0, 0.01);
    }
}

TEST_F(LoopbackDevice, RolloffOfOneHundredthBarelyAttenuates) {
    // 200 units away is about half a decibel down under the game's rolloff, not the ten of an inverse law.
    const Energy near = HearAt({0.0f, 0.0f, 1.0f});
    const Energy far = HearAt({0.0f, 0.0f, 200.0f});
    // The expected value fits a gain of distance^-0.01: 200^-0.01 is 0.948, or -0.46 dB, and at
    // distance 1 the gain is 1. Both sounds lie straight ahead, so panning does not enter into it.
    EXPECT_NEAR(loopback::Decibels(far.Total() / near.Total()), -0.46, 0.15);
}

TEST_F(LoopbackDevice, DeferredListenerSettingsWaitForTheCommit) {
    plat::SoundBuffer buffer = loopback::MonoTone(device_, kSecond);
    buffer.Set3DPosition({10.0f, 0.0f, 0.0f}, Apply::Immediate);
    ASSERT_TRUE(buffer.Play(true));
    // Once committed, the sound at x = 10 lies at 10 - 20 = -10 from the listener, so it has to
    // change sides.
    listener_.SetPosition({20.0f, 0.0f, 0.0f}, Apply::Deferred);
    const Energy before = Render();
    EXPECT_GT(before.right, 4.0 * before.left);
    EXPECT_EQ(listener_.Position(), (Vec3{}));
    listener_.CommitDeferredSettings();
    const Energy after = Render();
    EXPECT_GT(after.left, 4.0 * after.right) << "the listener moved past the sound";
    EXPECT_EQ(listener_.Position(), (Vec3{20.0f, 0.0f, 0.0f}));
}

TEST_F(LoopbackDevice, DeferredBufferSettingsWaitForTheCommit) {
    plat::SoundBuffer buffer = loopback::MonoTone(device_, kSecond);
    buffer.Set3DPosition({10.0f, 0.0f, 0.0f}, Apply::Immediate);
    ASSERT_TRUE(buffer.Play(true));
    buffer.Set3DPosition({-10.0f, 0.0f, 0.0f}, Apply::Deferred);
    buffer.Set3DMode(Sound3DMode::Disabled, Apply::Deferred);
    const Energy before = Render();
    // Still on the right means that neither setting has leaked through: the new position alone
    // would sound on the left, the new mode alone in the centre.
    EXPECT_GT(before.right, 4.0 * before.left);
    // The commit is made on the listener but has to carry out the buffers' deferred settings as
    // well.
    listener_.CommitDeferredSettings();
    const Energy after = Render();
    EXPECT_NEAR(after.left / after.right, 1.0, 0.01);
    EXPECT_EQ(buffer.Get3DMode(), Sound3DMode::Disabled);
    EXPECT_EQ(buffer.Get3DPosition(), (Vec3{-10.0f, 0.0f, 0.0f}));
}

TEST_F(LoopbackDevice, OneShotEndsRewoundAndLoopKeepsGoing) {
    plat::SoundBuffer once = loopback::MonoTone(device_, 4410);
    plat::SoundBuffer looping = loopback::MonoTone(device_, 4410);
    ASSERT_TRUE(once.Play(false));
    ASSERT_TRUE(looping.Play(true));
    EXPECT_TRUE(once.IsPlaying());
    // Three times the buffer's length: the one-shot is long over, while the loop has gone round
    // and still plays.
    Skip(3 * 4410);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_EQ(once.GetPlayPosition(), 0u) << "a finished one-shot starts again from the top";
    EXPECT_TRUE(looping.IsPlaying());
    ASSERT_TRUE(once.Play(false)) << "a finished buffer plays again";
    EXPECT_TRUE(once.IsPlaying());
}

TEST_F(LoopbackDevice, StopKeepsThePositionAndPlayResumesThere) {
    plat::SoundBuffer buffer = loopback::MonoTone(device_, kSecond);
    ASSERT_TRUE(buffer.Play(false));
    Skip(4410);
    buffer.Stop();
    EXPECT_FALSE(buffer.IsPlaying());
    const std::uint32_t stoppedAt = buffer.GetPlayPosition();
    // Positions are in bytes, two to a mono 16-bit frame. 4410 frames were rendered, and asking
    // for 4000 leaves some slack.
    EXPECT_GE(stoppedAt, 4000u * 2);
    EXPECT_EQ(buffer.GetPlayPosition(), stoppedAt) << "a stopped buffer does not move";
    ASSERT_TRUE(buffer.Play(false));
    EXPECT_GE(buffer.GetPlayPosition(), stoppedAt);
    buffer.Stop();
    ASSERT_TRUE(buffer.SetPlayPosition(0));
    EXPECT_EQ(buffer.GetPlayPosition(), 0u);
    // The data is 44100 * 2 = 88200 bytes long, so this is the first position outside it.
    EXPECT_FALSE(buffer.SetPlayPosition(2 * kSecond)) << "a position past the data is refused";
}

TEST_F(LoopbackDevice, FrequencyChangesThePlaybackRate) {
    plat::SoundBuffer normal = loopback::MonoTone(device_, 8820);
    plat::SoundBuffer doubled = loopback::MonoTone(device_, 8820);
    ASSERT_TRUE(doubled.SetFrequency(88200));
    ASSERT_TRUE(normal.Play(false));
    ASSERT_TRUE(doubled.Play(false));
    // At 88200 Hz the 8820 frames last 4410 output frames, at the normal rate 8820. 6000 lies
    // between the two.
    Skip(6000);
    EXPECT_TRUE(normal.IsPlaying());
    EXPECT_FALSE(doubled.IsPlaying()) << "twice the rate ends in half the time";
    EXPECT_FALSE(normal.SetFrequency(50));
    // Zero is accepted although 50 is too low, so it must not be caught by the lower limit.
    EXPECT_TRUE(normal.SetFrequency(0));
}

TEST_F(LoopbackDevice, DuplicatesShareTheDataAndPlayOnTheirOwn) {
    plat::SoundBuffer original = loopback::MonoTone(device_, kSecond);
    plat::SoundBuffer copy = device_.DuplicateBuffer(original);
    ASSERT_TRUE(copy.IsValid());
    ASSERT_TRUE(original.Play(false));
    EXPECT_FALSE(copy.IsPlaying());
    // The original goes before the copy has played at all, so the copy cannot depend on it for its
    // data.
    original.Release();
    ASSERT_TRUE(copy.Play(true));
    EXPECT_GT(Render().Total(), 1e5) << "the data outlives the buffer it was made for";
}

// What a long run watches: buffers live as long as their data (duplicates share one), sources are pooled and
// reused, so playing again and again makes no new ones.
TEST_F(LoopbackDevice, BufferAndSourceCountsFollowTheDataAndThePool) {
    EXPECT_EQ(device_.BufferCount(), 0u);
    EXPECT_EQ(device_.SourceCount(), 0u);
    plat::SoundBuffer first = loopback::MonoTone(device_, 4410);
    plat::SoundBuffer second = loopback::MonoTone(device_, 4410);
    plat::SoundBuffer copy = device_.DuplicateBuffer(first);
    EXPECT_EQ(device_.BufferCount(), 2u) << "a duplicate plays the original's data";
    ASSERT_TRUE(first.Play(false) && copy.Play(false));
    // Three buffers exist but two sources: a source is made for a play, not along with the buffer.
    EXPECT_EQ(device_.SourceCount(), 2u);
    // In the first round the copy's source passes to second, which then keeps it as no time is
    // rendered. No more than two buffers play at once, so two sources must do for all the rounds.
    for (int round = 0; round < 20; ++round) {
        first.Stop();
        copy.Stop();
        ASSERT_TRUE(first.Play(false) && second.Play(false));
    }
    EXPECT_EQ(device_.SourceCount(), 2u) << "stopped sources go back to the pool";
    first.Release();
    EXPECT_EQ(device_.BufferCount(), 2u) << "the duplicate still holds the data";
    copy.Release();
    second.Release();
    EXPECT_EQ(device_.BufferCount(), 0u);
}

TEST_F(LoopbackDevice, BufferFormatsTheDeviceTakes) {
    struct Case {
        const char* name;
        plat::WaveFormat format;
        BufferControl control;
        bool made;
    };
    // The format fields are tag, channels, sample rate, bytes per second, bytes per frame and bits
    // per sample; in the first row 44100 * 2 = 88200. The same stereo format stands in two rows,
    // so its refusal comes from the 3D control.
    const Case cases[] = {
        {"mono 16-bit 3D", {1, 1, 44100, 88200, 2, 16, {}}, BufferControl::With3D, true},
        {"mono 8-bit 3D", {1, 1, 22050, 22050, 1, 8, {}}, BufferControl::With3D, true},
        {"stereo 3D", {1, 2, 44100, 176400, 4, 16, {}}, BufferControl::With3D, false},
        {"stereo plain", {1, 2, 44100, 176400, 4, 16, {}}, BufferControl::Plain, true},
        {"24-bit", {1, 1, 44100, 132300, 3, 24, {}}, BufferControl::Plain, false},
        {"compressed tag", {2, 1, 44100, 22050, 256, 4, {}}, BufferControl::Plain, false},
        {"zero rate", {1, 1, 0, 0, 2, 16, {}}, BufferControl::Plain, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(device_.CreateBuffer(c.control, c.format, 4096).IsValid(), c.made) << c.name;
    }
    // The first row shows this format accepted with 4096 bytes; here the size is zero.
    EXPECT_FALSE(device_.CreateBuffer(BufferControl::Plain, cases[0].format, 0).IsValid()) << "empty buffer";
}

TEST(LoopbackSourceLimit, PlaysBeyondTheSourcesAreDroppedUntilOneFrees) {
    // The library's limit is a few hundred sources per device, whatever is asked for.
    plat::SoundDevice device = plat::SoundDevice::OpenLoopback();
    ASSERT_TRUE(device.HasOutput());
    std::vector<plat::SoundBuffer> buffers;
    for (int i = 0; i < 600; ++i) {
        buffers.push_back(loopback::MonoTone(device, 4410));
    }
    std::size_t started = 0;
    for (plat::SoundBuffer& buffer : buffers) {
        started += buffer.Play(false) ? 1 : 0;
    }
    ASSERT_GE(started, 64u);
    // If every play had started, the checks below would say nothing about dropped plays.
    ASSERT_LT(started, buffers.size()) << "the source limit did not bite";
    EXPECT_EQ(device.PlayingSourceCount(), started);
    EXPECT_FALSE(buffers.back().IsPlaying());
    // Two channels of 3 * 4410 frames, three times the length of each buffer, so all the one-shots
    // that started have ended.
    std::vector<std::int16_t> mix(2 * 3 * 4410);
    device.RenderSamples(mix);
    // The finished buffers were never asked about: their sources are taken back for the new play.
    EXPECT_TRUE(buffers.back().Play(false));
    // The first buffer may have lost its source to the new play, and must still report itself
    // finished and rewound.
    EXPECT_FALSE(buffers.front().IsPlaying());
    EXPECT_EQ(buffers.front().GetPlayPosition(), 0u);
}

TEST(ClosedSoundDevice, EveryCallIsSafeAndInert) {
    plat::SoundDevice device = plat::SoundDevice::OpenLoopback();
    // The primary buffer is a temporary that is gone after this statement, so the listener has to
    // work without it.
    plat::Listener listener = device.CreatePrimaryBuffer().GetListener();
    plat::SoundBuffer buffer = loopback::MonoTone(device, 4410);
    plat::SoundBuffer copy = device.DuplicateBuffer(buffer);
    ASSERT_TRUE(buffer.Play(true));
    device.Close();
    EXPECT_FALSE(device.HasOutput());
    EXPECT_FALSE(buffer.IsPlaying());
    EXPECT_FALSE(copy.Play(false));
    // From here to the commit no result is checked: the calls pass by coming back without a crash.
    buffer.Stop();
    buffer.SetVolume(-500);
    buffer.Set3DPosition({1.0f, 2.0f, 3.0f}, Apply::Deferred);
    listener.SetPosition({1.0f, 0.0f, 0.0f}, Apply::Deferred);
    listener.CommitDeferredSettings();
    EXPECT_FALSE(device.CreateBuffer(BufferControl::Plain, {1, 1, 44100, 88200, 2, 16, {}}, 64).IsValid());
}

TEST(EmptySoundHandles, AcceptEveryCall) {
    plat::SoundDevice device;
    plat::SoundBuffer buffer;
    plat::Listener listener;
    EXPECT_FALSE(device.CreateBuffer(BufferControl::Plain, {1, 1, 44100, 88200, 2, 16, {}}, 64).IsValid());
    EXPECT_FALSE(device.CreatePrimaryBuffer().SetFormat(plat::StereoPcm16(44100)));
    EXPECT_FALSE(buffer.Play(false));
    // An empty block is how a caller learns there is nothing to write to; MonoTone compares the
    // size before it copies for this reason.
    EXPECT_TRUE(buffer.Lock().empty());
    EXPECT_FALSE(buffer.Unlock());
    listener.SetRolloffFactor(0.5f, Apply::Immediate);
    listener.CommitDeferredSettings();
    EXPECT_EQ(device.PlayingSourceCount(), 0u);
}

}  // namespace
