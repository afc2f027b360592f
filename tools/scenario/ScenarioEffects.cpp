/*
 * Lets a scenario script set off the game's explosions and particle effects at a position, and
 * counts what is alive. Requests only join a pending list; the next UpdateScenarioEffects starts
 * them and then updates everything held. Explosions get an object each, while all emissions of one
 * particle kind share a single effect made on first use. The table in Kinds hides the differences
 * between the effect classes behind plain function pointers, and all state sits in one
 * function-local static until ReleaseScenarioEffects empties it.
 */
#include "ScenarioEffects.h"

#include <map>
#include <memory>

#include "engine/effects/BulletLandingSmoke.h"
#include "engine/effects/DamageSmoke.h"
#include "engine/effects/DeadExplotion.h"
#include "engine/effects/GasTankFire.h"
#include "engine/effects/SandSmokeByFireBullet.h"
#include "engine/effects/SandSmokeByRun.h"
#include "engine/effects/SandSmokeByWatchTower.h"
#include "engine/effects/Spark.h"
#include "engine/effects/TankBulletLandingSmoke.h"
#include "engine/effects/TankMuzzleSmoke.h"

namespace scenario {

namespace {

constexpr float kExplosionSize = 50.0f;
// A scripted emission carries only a position, so effects that want a direction get one of these
// fixed ones; GasTankFire gets kAhead reversed.
const plat::Vec3 kUp{0.0f, 1.0f, 0.0f};
const plat::Vec3 kAhead{0.0f, 0.0f, 1.0f};

// One particle kind: its effect, made on the first emission, with how it emits, updates and counts.
struct ParticleKind {
    std::shared_ptr<EffectBase> (*make)();
    void (*emit)(EffectBase&, const plat::Vec3&);
    void (*update)(EffectBase&);
    int (*count)(const EffectBase&);
};

// For effects that keep their particles in one container. The cast is unchecked, so E must be the
// class that the same table entry's make function creates.
template <typename E>
int CountBillboards(const EffectBase& effect) {
    return static_cast<int>(static_cast<const E&>(effect).GetParticles().size());
}

// For effects that keep particles in groups held by pointer: groups of 5 and 3 particles count as
// 8.
template <typename Groups>
int CountGroups(const Groups& groups) {
    int n = 0;
    for (const auto& group : groups) n += static_cast<int>(group->size());
    return n;
}

template <typename E>
void UpdateAs(EffectBase& effect) {
    static_cast<E&>(effect).Update();
}

template <typename E>
std::shared_ptr<EffectBase> MakeShared() {
    return std::make_shared<E>();
}

// The name is the key both here and in Owned::particles, which is what pairs each effect with the
// casts of its own class. Being a std::map, it iterates in name order and not in the order written
// below: BulletLandingSmoke comes first.
const std::map<std::string, ParticleKind>& Kinds() {
    static const std::map<std::string, ParticleKind> kinds{
        {"GasTankFire",
         {MakeShared<GasTankFire>,
          [](EffectBase& e, const plat::Vec3& p) { static_cast<GasTankFire&>(e).Emit(p, -kAhead); },
          UpdateAs<GasTankFire>, CountBillboards<GasTankFire>}},
        {"BulletLandingSmoke",
         {[]() -> std::shared_ptr<EffectBase> { return BulletLandingSmoke::Create(); },
          [](EffectBase& e, const plat::Vec3& p) { static_cast<BulletLandingSmoke&>(e).Emit(p, kUp); },
          UpdateAs<BulletLandingSmoke>,
          [](const EffectBase& e) { return CountGroups(static_cast<const BulletLandingSmoke&>(e).GetGroups()); }}},
        {"DamageSmoke",
         {[]() -> std::shared_ptr<EffectBase> { return CreateDamageSmoke(); },
          [](EffectBase& e, const plat::Vec3& p) { static_cast<DamageSmoke&>(e).Emit(p, 0, 130, 2.0f); },
          UpdateAs<DamageSmoke>, CountBillboards<DamageSmoke>}},
        {"SandSmokeByFireBullet",
         {MakeShared<SandSmokeByFireBullet>,
          [](EffectBase& e, const plat::Vec3& p) { static_cast<SandSmokeByFireBullet&>(e).Emit(p, kAhead); },
          UpdateAs<SandSmokeByFireBullet>, CountBillboards<SandSmokeByFireBullet>}},
        {"SandSmokeByRun",
         {MakeShared<SandSmokeByRun>,
          [](EffectBase& e, const plat::Vec3& p) { static_cast<SandSmokeByRun&>(e).Emit(p, kAhead); },
          UpdateAs<SandSmokeByRun>, CountBillboards<SandSmokeByRun>}},
        {"SandSmokeByWatchTower",
         {MakeShared<SandSmokeByWatchTower>,
          [](EffectBase& e, const plat::Vec3& p) { static_cast<SandSmokeByWatchTower&>(e).Emit(p, 0.0f); },
          UpdateAs<SandSmokeByWatchTower>, CountBillboards<SandSmokeByWatchTower>}},
        {"TankBulletLandingSmoke",
         {[]() -> std::shared_ptr<EffectBase> { return TankBulletLandingSmoke::Create(); },
          [](EffectBase& e, const plat::Vec3& p) { static_cast<TankBulletLandingSmoke&>(e).Emit(p, 60.0f); },
          UpdateAs<TankBulletLandingSmoke>, CountBillboards<TankBulletLandingSmoke>}},
        {"Spark",
         {[]() -> std::shared_ptr<EffectBase> { return CreateSpark(); },
          [](EffectBase& e, const plat::Vec3& p) { static_cast<Spark&>(e).Emit(p, kUp); }, UpdateAs<Spark>,
          [](const EffectBase& e) { return CountGroups(static_cast<const Spark&>(e).GetGroups()); }}},
        {"TankMuzzleSmoke",
         {MakeShared<TankMuzzleSmoke>,
          [](EffectBase& e, const plat::Vec3& p) {
              // The matrix only translates, with no rotation, which agrees with the fixed kAhead
              // direction.
              static_cast<TankMuzzleSmoke&>(e).Emit(p, kAhead, plat::MatrixTranslation(p));
          },
          UpdateAs<TankMuzzleSmoke>, CountBillboards<TankMuzzleSmoke>}},
    };
    return kinds;
}

struct Emission {
    std::string kind;  // empty for an explosion
    plat::Vec3 position;
};

struct Owned {
    std::vector<std::shared_ptr<DeadExplotion>> explosions;
    std::map<std::string, std::shared_ptr<EffectBase>> particles;  // by kind
    std::vector<Emission> pending;                                 // set off by the script, started in the next update
};

Owned& owned() {
    static Owned effects;
    return effects;
}

}  // namespace

// Names come in the table's sorted order, the same order in which CountScenarioEffects reports its
// particle counts.
const std::vector<std::string>& ScenarioEffectKinds() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& [name, kind] : Kinds()) all.push_back(name);
        return all;
    }();
    return names;
}

void StartScenarioExplosion(const plat::Vec3& position) { owned().pending.push_back({"", position}); }

bool EmitScenarioEffect(const std::string& kind, const plat::Vec3& position) {
    // Refusing unknown names here means that the at() lookups in Start and UpdateScenarioEffects
    // always find their entry.
    if (!Kinds().contains(kind)) return false;
    owned().pending.push_back({kind, position});
    return true;
}

namespace {

void Start(const Emission& emission) {
    if (emission.kind.empty()) {
        auto explosion = CreateDeadExplotion();
        explosion->Start(emission.position, kExplosionSize);
        owned().explosions.push_back(std::move(explosion));
        return;
    }
    const ParticleKind& kind = Kinds().at(emission.kind);
    // The lookup inserts a null pointer for a kind not seen before, and the next line fills it at
    // once; later emissions reuse that object.
    std::shared_ptr<EffectBase>& effect = owned().particles[emission.kind];
    if (!effect) effect = kind.make();
    kind.emit(*effect, emission.position);
}

}  // namespace

void UpdateScenarioEffects() {
    // Starting comes before updating, so a new effect gets its first update in this same call.
    // Start never adds to the pending list, so looping over it by reference is sound.
    for (const Emission& emission : owned().pending) Start(emission);
    owned().pending.clear();
    for (const auto& explosion : owned().explosions) explosion->Update();
    for (const auto& [name, effect] : owned().particles) Kinds().at(name).update(*effect);
}

void DrawScenarioExplosionSplinters() {
    for (const auto& explosion : owned().explosions) explosion->DrawSplinters();
}

// Drops requests not yet started as well as running effects. The table of kinds stays, so a later
// emission simply makes its effect anew.
void ReleaseScenarioEffects() {
    owned().pending.clear();
    owned().explosions.clear();
    owned().particles.clear();
}

ScenarioEffectCounts CountScenarioEffects() {
    ScenarioEffectCounts counts;
    for (const auto& explosion : owned().explosions) {
        // Finished explosions stay in the list until the release, so its size would overstate the
        // live ones. One counts as live while its fireball plays or splinters remain: with the
        // fireball over and 3 splinters left it still adds 1 here and 3 to the splinters.
        const bool playing = explosion->GetFireballFrame() < DeadExplotion::kFireballFrames;
        counts.liveExplosions += playing || !explosion->GetSplinters().empty() ? 1 : 0;
        counts.splinters += static_cast<int>(explosion->GetSplinters().size());
    }
    for (const auto& [name, kind] : Kinds()) {
        // Uses find and not operator[], which would leave a null entry for the next update to
        // dereference. A kind never emitted is still listed, with a count of 0.
        const auto effect = owned().particles.find(name);
        counts.particles.emplace_back(name, effect != owned().particles.end() ? kind.count(*effect->second) : 0);
    }
    return counts;
}

}  // namespace scenario
