// The generator's table of outputs. Assets are independent of each other, so they are made on worker threads; each
// asset's bytes depend only on its own maker, never on the order the threads finish in.
#include "Catalogue.h"

#include <atomic>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "DdsWriter.h"
#include "EffectImages.h"
#include "ShaderImages.h"

namespace mediagen {

const char* const kCubeMapPath = "data/shader/CubeDesert02.dds";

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
  };
}

namespace {

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  EnsureParentFolder(path);
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void WriteAllMedia(const std::string& root) {
  std::vector<std::function<void()>> jobs;
  for (const ImageAsset& asset : ImageAssets())
    jobs.push_back([asset, root] { WriteImage(asset.make(), root + "/" + asset.path); });
  jobs.push_back([root] { WriteBytes(root + "/" + kCubeMapPath, EncodeCubeDds(MakeDesertCubeFaces(128))); });

  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::string failure;
  auto worker = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      try {
        jobs[i]();
      } catch (const std::exception& error) {
        if (!failed.exchange(true)) failure = error.what();
      }
    }
  };
  const unsigned threadCount = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < threadCount; ++i) threads.emplace_back(worker);
  for (std::thread& thread : threads) thread.join();
  if (failed) throw std::runtime_error(failure);
}

}  // namespace mediagen
