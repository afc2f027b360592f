#include "combat/bullets/BulletManager.h"

#include "combat/bullets/Bullet.h"
#include "combat/bullets/Cartridge.h"
#include "combat/bullets/TankBullet.h"
#include "engine/shading/ShadowMap.h"
#include "engine/shading/ToonShader.h"
#include "platform/os/Random.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace {

// Every pool alive, in the order they were made. Pools are made on the loading thread and on the main thread,
// so the list has its own lock; nothing of the game reads it. The list and its lock are never destroyed: the
// player manager and the enemy list are singletons that free their pools at process exit, after any static
// made later than them would already be gone.
std::mutex& LivePoolsMutex() {
    static std::mutex* const mutex = new std::mutex;
    return *mutex;
}

std::vector<const BulletManager*>& LivePoolList() {
    static auto* const pools = new std::vector<const BulletManager*>;
    return *pools;
}

float SpreadOffset(float spread) { return static_cast<float>(plat::Random() % 11 - 5) * spread; }

}  // namespace

BulletManager::BulletManager() {
    const std::lock_guard<std::mutex> lock(LivePoolsMutex());
    LivePoolList().push_back(this);
}

BulletManager::~BulletManager() {
    bullets_.clear();
    cartridges_.clear();
    const std::lock_guard<std::mutex> lock(LivePoolsMutex());
    std::vector<const BulletManager*>& pools = LivePoolList();
    pools.erase(std::remove(pools.begin(), pools.end(), this), pools.end());
}

std::vector<const BulletManager*> BulletManager::LivePools() {
    const std::lock_guard<std::mutex> lock(LivePoolsMutex());
    return LivePoolList();
}

void BulletManager::CreateBullets(int count, const std::string& kind) {
    using Creator = void (BulletManager::*)(int);
    static const std::map<std::string, Creator> creators{
        {"normal", &BulletManager::CreateNormalBullets},
        {"tank", &BulletManager::CreateTankBullets},
    };
    const auto found = creators.find(kind);
    if (found == creators.end() || count <= 0) return;
    bullets_.reserve(static_cast<std::size_t>(count));
    cartridges_.reserve(static_cast<std::size_t>(count));
    (this->*found->second)(count);
}

void BulletManager::CreateNormalBullets(int count) {
    for (int i = 0; i < count; ++i) {
        bullets_.push_back(std::make_shared<Bullet>());
        cartridges_.push_back(std::make_shared<Cartridge>());
    }
}

void BulletManager::CreateTankBullets(int count) {
    for (int i = 0; i < count; ++i) bullets_.push_back(std::make_shared<TankBullet>());
}

void BulletManager::Fire(const plat::Vec3& position, plat::Vec3& direction, const plat::Vec3& inheritedVelocity,
                         const plat::Matrix& gunMatrix, float spread) {
    FireBullet(position, direction, spread);
    if (!cartridges_.empty()) EjectCartridge(position, inheritedVelocity, gunMatrix);
}

void BulletManager::FireBullet(const plat::Vec3& position, plat::Vec3& direction, float spread) {
    for (const std::shared_ptr<BulletBase>& bullet : bullets_) {
        if (bullet->IsInFlight()) continue;
        direction.x += SpreadOffset(spread);
        direction.y += SpreadOffset(spread);
        direction.z += SpreadOffset(spread);
        bullet->Fire(position, direction);
        bullet->SetOwnerTag(ownerTag_);
        return;
    }
}

void BulletManager::EjectCartridge(const plat::Vec3& position, const plat::Vec3& inheritedVelocity,
                                   const plat::Matrix& gunMatrix) {
    // Free casings go first, in list order. The walk counts what it looked at; a count equal to the list size
    // (none free, or the free one was the last) also recycles the casing at nextCartridge_, so the last free
    // casing is thrown twice in one shot and the oldest casings are reused from the first one on.
    std::size_t looked = 0;
    for (std::size_t i = 0; i < cartridges_.size(); ++i) {
        ++looked;
        if (cartridges_[i]->IsActive()) continue;
        EjectAt(i, position, inheritedVelocity, gunMatrix);
        nextCartridge_ = static_cast<std::int32_t>(looked - 1);
        break;
    }
    if (looked != cartridges_.size()) return;
    EjectAt(static_cast<std::size_t>(nextCartridge_), position, inheritedVelocity, gunMatrix);
    nextCartridge_ = static_cast<std::int32_t>((static_cast<std::size_t>(nextCartridge_) + 1) % cartridges_.size());
}

void BulletManager::EjectAt(std::size_t index, const plat::Vec3& position, const plat::Vec3& inheritedVelocity,
                            const plat::Matrix& gunMatrix) {
    Cartridge& cartridge = *cartridges_[index];
    cartridge.SetPosition(position);
    cartridge.SetOwnerTag(ownerTag_);
    cartridge.Eject(inheritedVelocity, gunMatrix);
}

void BulletManager::Update() {
    for (const std::shared_ptr<BulletBase>& bullet : bullets_) {
        if (bullet->IsInFlight()) bullet->Update();
    }
    for (const std::shared_ptr<Cartridge>& cartridge : cartridges_) {
        if (cartridge->IsActive()) cartridge->Update();
    }
}

void BulletManager::Draw() {
    for (const std::shared_ptr<BulletBase>& bullet : bullets_) {
        if (bullet->IsInFlight()) bullet->Draw();
    }
    ToonShader& shader = ToonShader::GetInstance();
    for (const std::shared_ptr<Cartridge>& cartridge : cartridges_) {
        if (!cartridge->IsActive()) continue;
        shader.SetMatrix("mW", cartridge->GetWorldMatrix());
        shader.DrawMesh(cartridge->GetMesh());
    }
}

void BulletManager::DrawShadow() {
    ShadowMap& shadow = ShadowMap::GetInstance();
    for (const std::shared_ptr<Cartridge>& cartridge : cartridges_) {
        if (!cartridge->IsActive()) continue;
        shadow.SetMatrix("mW", cartridge->GetWorldMatrix());
        shadow.DrawMesh(cartridge->GetMesh());
    }
}

std::size_t BulletManager::CountInFlight() const {
    return static_cast<std::size_t>(
        std::count_if(bullets_.begin(), bullets_.end(), [](const auto& bullet) { return bullet->IsInFlight(); }));
}

std::size_t BulletManager::CountActiveCartridges() const {
    return static_cast<std::size_t>(std::count_if(cartridges_.begin(), cartridges_.end(),
                                                  [](const auto& cartridge) { return cartridge->IsActive(); }));
}
