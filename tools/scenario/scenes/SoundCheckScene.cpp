// Test scene "sound": plays the game's own sounds through a loopback device, one frame of mix per update, and
// records from which side each was heard:
//   update 1   the machine-gun shot, positional, 40 units to the listener's right;
//   update 31  the menu click, not positional, played at the same point (heard centred);
//   update 61  the game music from the game's music list, "gamebgm" played twice (one copy: the second play
//              starts nothing);
//   update 91  the change to the boss music: "gamebgm" stopped, "bossbgm" played.
// The listener sits at the origin facing +z, placed as the worlds place it (deferred, then committed).
// Its record is dumped as "soundCheck".
#include "ScenarioRegistry.h"
#include "engine/core/ApplicationState.h"
#include "engine/resource/ResourceManager.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"
#include "engine/music/SoundRegistry.h"
#include "platform/sound/SoundTestSeam.h"

#include <cstdint>
#include <string>
#include <vector>

namespace scenario {

namespace {

constexpr int kShotUpdate = 1;
constexpr int kClickUpdate = 31;
constexpr int kMusicUpdate = 61;
constexpr int kBossUpdate = 91;
constexpr int kPhaseUpdates = 10;  // updates measured after each play
const plat::Vec3 kRightOfListener{40.0f, 0.0f, 0.0f};

struct Energy {
    double left = 0.0;
    double right = 0.0;
};

// Where a mix was heard: "left", "right", "centre" (within 5 %), "mixed" or "silent".
std::string SideOf(const Energy& e) {
    if (e.left + e.right < 1.0e6) return "silent";
    if (e.right > 4.0 * e.left) return "right";
    if (e.left > 4.0 * e.right) return "left";
    if (e.left < 1.05 * e.right && e.right < 1.05 * e.left) return "centre";
    return "mixed";
}

struct SoundCheckRecord {
    bool shotLoaded = false;
    bool clickLoaded = false;
    bool musicLoaded = false;
    Energy shot;
    Energy click;
    Energy music;
    std::uint32_t gamePlaying = 0;
    std::uint32_t bossPlaying = 0;
    int updates = 0;
};

class SoundCheckScene : public Child {
public:
    SoundCheckScene() {
        // The mix is read back, so the game's device becomes a loopback one for this scene.
        SoundManager::GetInstance().Release();
        plat::testseam::UseLoopbackSound(plat::LoopbackOptions{});
        SoundManager::GetInstance().Init(nullptr);
        record.shotLoaded = shot_.Load(4, true, "data/Sound/SE/Turret06.wav");
        record.clickLoaded = click_.Load(2, false, "data/Sound/SE/Button05.wav");
        SoundRegistry::GetInstance().Load("Game");
        record.musicLoaded = Music("gamebgm") != nullptr && Music("bossbgm") != nullptr;
    }
    ~SoundCheckScene() override {
        ResourceManager::GetInstance().Clear();
        SoundRegistry::GetInstance().Clear();
        plat::testseam::UseLoopbackSound(std::nullopt);
    }

    SceneBase* Update(Child**) override {
        const int update = ++record.updates;
        PlaceListener();
        if (update == kShotUpdate) shot_.Play(0, kRightOfListener);
        if (update == kClickUpdate) click_.Play(0, kRightOfListener);
        if (update == kMusicUpdate || update == kMusicUpdate + 1) SoundRegistry::GetInstance().Play("gamebgm");
        if (update == kBossUpdate) {
            Music("gamebgm")->Stop();
            SoundRegistry::GetInstance().Play("bossbgm");
        }
        const Energy heard = RenderFrame();
        Accumulate(update, kShotUpdate, heard, record.shot);
        Accumulate(update, kClickUpdate, heard, record.click);
        Accumulate(update, kMusicUpdate, heard, record.music);
        record.gamePlaying = PlayingCount("gamebgm");
        record.bossPlaying = PlayingCount("bossbgm");
        return this;
    }
    void Draw() override {}
    void Finalize() override {}

    SoundCheckRecord record;

private:
    static Sound* Music(const std::string& key) { return SoundRegistry::GetInstance().GetSound(key); }
    static std::uint32_t PlayingCount(const std::string& key) {
        Sound* music = Music(key);
        return music != nullptr ? music->GetPlayingCount() : 0;
    }

    static void PlaceListener() {
        plat::Listener& listener = SoundManager::GetInstance().GetListener();
        listener.SetPosition({}, plat::Apply::Deferred);
        listener.SetOrientation({0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, plat::Apply::Deferred);
        listener.CommitDeferredSettings();
    }

    static void Accumulate(int update, int start, const Energy& heard, Energy& phase) {
        if (update >= start && update < start + kPhaseUpdates) {
            phase.left += heard.left;
            phase.right += heard.right;
        }
    }

    // Mixes one frame period of output.
    static Energy RenderFrame() {
        const std::uint32_t frames = 44100 * ApplicationState::GetInstance().GetFramePeriod() / 1000;
        std::vector<std::int16_t> mix(2 * frames);
        plat::testseam::RenderSound(mix);
        Energy e;
        for (std::size_t i = 0; i < frames; ++i) {
            e.left += static_cast<double>(mix[2 * i]) * mix[2 * i];
            e.right += static_cast<double>(mix[2 * i + 1]) * mix[2 * i + 1];
        }
        return e;
    }

    Sound shot_;
    Sound click_;
};

const RegisterTestScene soundScene("sound", [] { return new SoundCheckScene; });

const RegisterDumpSection soundCheckSection("soundCheck", [](JsonWriter& json) {
    const auto* scene = dynamic_cast<const SoundCheckScene*>(CurrentTopLevelScene());
    if (!scene) {
        json.Null();
        return;
    }
    const SoundCheckRecord& r = scene->record;
    json.BeginObject();
    json.Key("loaded").BeginArray().Value(r.shotLoaded).Value(r.clickLoaded).Value(r.musicLoaded).EndArray();
    json.Key("shot").Value(SideOf(r.shot));
    json.Key("click").Value(SideOf(r.click));
    json.Key("music").Value(SideOf(r.music));
    json.Key("gamebgm").Value(r.gamePlaying);
    json.Key("bossbgm").Value(r.bossPlaying);
    json.EndObject();
});

}  // namespace

}  // namespace scenario
