// The generator's table of outputs. Assets are independent of each other, so they are made on worker threads; each
// asset's bytes depend only on its own maker, never on the order the threads finish in.
#include "Catalogue.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "DdsWriter.h"
#include "EffectImages.h"
#include "Music.h"
#include "SoundEffects.h"
#include "ShaderImages.h"
#include "UiImages.h"
#include "Wave.h"
#include "contentkit/ImageFiles.h"

namespace mediagen {

// Pairs output paths with the functions that make their content, and turns the pairs into files.
// The tables hold only callables, so nothing is drawn or synthesised until a make function is
// called. WriteAllMedia flattens both tables and the cube map into one list of jobs, which a few
// threads work through by way of a shared counter. A failure is kept until the threads have been
// joined and is then thrown to the caller.
const char* const kCubeMapPath = "data/shader/CubeDesert02.dds";

// Makers that take a number are wrapped in a lambda that fixes it, so that the entry fits the
// argument-free make signature.
std::vector<ImageAsset> ImageAssets() {
    return {
        {"data/effect/Explotion.png", MakeExplosionSheet},
        {"data/effect/DamageSmoke.png", MakeDamageSmokeSheet},
        {"data/effect/Smoke02.png", MakeSmokePuff},
        {"data/effect/BulletHole01.png", MakeBurningHole},
        {"data/effect/BulletHole02.png", MakeCrackedGlass},
        {"data/effect/TankMuzzleFlash.png", MakeTankMuzzleFlash},
        {"data/effect/Mono_Type01.png", MakePlainWhite},
        {"data/effect/Mono_Type03.png", MakeGlowLine},
        {"data/effect/SnowNoise02.jpg", MakeSnowNoise},
        {"data/shader/toon2.png", MakeToonRamp},
        {"data/UI/Alignment.png", MakeReticle},
        {"data/UI/AlignmentOverHeat.png", MakeOverheatReticle},
        {"data/UI/OverHeatTxt.png", MakeOverheatCaption},
        {"data/UI/ScreenHitAlert03.png", MakeHitAlert},
        {"data/UI/EnemyPosPoint.png", MakeEnemyMarker},
        {"data/UI/BackToArea03.png", MakeBackToAreaSign},
        {"data/UI/WarningString.png", MakeWarningCaption},
        {"data/UI/WarningEdge.png", MakeWarningEdge},
        {"data/UI/MissionStart02.png", MakeMissionStart},
        {"data/UI/MissionComp02.png", MakeMissionComplete},
        {"data/UI/MissionFailed03.png", MakeMissionFailed},
        {"data/UI/Mission01.png", [] { return MakeMissionTitle(1); }},
        {"data/UI/Mission02.png", [] { return MakeMissionTitle(2); }},
        {"data/UI/Mission03.png", [] { return MakeMissionTitle(3); }},
        {"data/UI/Pause_PlayButton.png", MakeResumeButton},
        {"data/UI/Pause_TitleButton.png", MakeBackToTitleButton},
        {"data/UI/BackToTitle.png", MakeBackToTitlePanel},
        {"data/UI/Yes_No.png", MakeYesNo},
        {"data/UI/NowLoading.png", MakeLoadingIcon},
        {"data/UI/NowLoadingText.png", MakeLoadingCaption},
        {"data/Title/TitleName02.png", MakeTitleLogo},
        {"data/Title/Button_Start.png", MakeStartButton},
        {"data/Title/Button_Stage01.png", [] { return MakeStageButton(1); }},
        {"data/Title/Button_Stage02.png", [] { return MakeStageButton(2); }},
        {"data/Title/Button_Stage03.png", [] { return MakeStageButton(3); }},
    };
}

std::vector<SoundAsset> SoundAssets() {
    return {
        {"data/Sound/SE/Turret06.wav", MakeGunShot},
        {"data/Sound/SE/TankBullet.wav", MakeCannonShot},
        {"data/Sound/SE/LandingTankBullet.wav", MakeShellLanding},
        {"data/Sound/SE/Explotion01.wav", [] { return MakeExplosion(1); }},
        {"data/Sound/SE/Explotion02.wav", [] { return MakeExplosion(2); }},
        {"data/Sound/SE/Explotion03.wav", [] { return MakeExplosion(3); }},
        {"data/Sound/SE/Warning.wav", MakeKlaxon},
        {"data/Sound/SE/Button05.wav", MakeClick},
        {"data/Sound/BGM/Title.wav", [] { return MakeTitleTheme().samples; }},
        {"data/Sound/BGM/Game.wav", [] { return MakeMissionTheme().samples; }},
        {"data/Sound/BGM/Boss.wav", [] { return MakeBossTheme().samples; }},
    };
}

void WriteAllMedia(const std::string& root) {
    std::vector<std::function<void()>> jobs;
    // The table is a temporary that dies with this loop, before the jobs run, so each job captures
    // its asset by value.
    for (const ImageAsset& asset : ImageAssets())
        jobs.push_back([asset, root] { WriteImage(asset.make(), root + "/" + asset.path); });
    for (const SoundAsset& asset : SoundAssets())
        jobs.push_back([asset, root] { WriteMonoWave(asset.make(), root + "/" + asset.path); });
    jobs.push_back(
        [root] { contentkit::WriteFileBytes(root + "/" + kCubeMapPath, EncodeCubeDds(MakeDesertCubeFaces(128))); });

    // Taking an index and advancing the counter is one atomic step, so no job runs twice. With 47
    // jobs, the thread that draws 47 finds no work and stops.
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::string failure;
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                // An exception leaving a thread's function would end the process, so it is caught
                // here and the thread goes on to its next job.
                jobs[i]();
            } catch (const std::exception& error) {
                // exchange returns the old value, so only the first failing thread writes the
                // string, which therefore needs no lock.
                if (!failed.exchange(true)) failure = error.what();
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown; that still gives one thread,
    // while 16 cores give 8.
    const unsigned threadCount = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < threadCount; ++i) threads.emplace_back(worker);
    // The threads use this function's locals by reference, and failure may be read only once they
    // have ended.
    for (std::thread& thread : threads) thread.join();
    // The remaining jobs have run by now, so their files may exist even though this throws.
    if (failed) throw std::runtime_error(failure);
}

}  // namespace mediagen
