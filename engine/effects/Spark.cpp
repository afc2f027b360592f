/*
 * Simulates bursts of sparks and queues every spark as two textured quads per step. Emit creates a
 * burst record and its group of particles and appends them to two parallel vectors, where only the
 * shared index ties them together, so both must be added and erased in step. Update moves, draws
 * and fades a group through StepGroup, then tops it up through AddSparks while the burst is below
 * its limit, and finally drops the pair if the group is empty.
 */
#include "engine/effects/Spark.h"

#include "engine/effects/BillboardEffect.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/resource/ResourceManager.h"

namespace {

constexpr int kFirstSparks = 10;
constexpr float kGravity = 0.02f;
constexpr float kSpeed = 0.5f;
constexpr int kFade = 8;
// Half the width of a trail ribbon.
constexpr float kHalfWidth = 0.05f;

// Segment `s` of the trail joins history s and s + 1, the ribbon lying across the view at each end.
void QueueRibbon(const SPARK_PARTICLE& spark, int s, const Texture& texture) {
    const plat::Vec3 left{-kHalfWidth, 0.0f, 0.0f}, right{kHalfWidth, 0.0f, 0.0f};
    const plat::Vec3 corners[4] = {
        plat::TransformCoord(left, spark.history[s]), plat::TransformCoord(right, spark.history[s]),
        plat::TransformCoord(right, spark.history[s + 1]), plat::TransformCoord(left, spark.history[s + 1])};
    // Segment 0 takes v from 0 to 0.5 and segment 1 from 0.5 to 1, so the texture runs once along
    // the whole trail.
    const float vTop = 0.5f * static_cast<float>(s), vBottom = 0.5f * static_cast<float>(s + 1);
    // The corners are already in world space, hence the identity matrix.
    QuadBatch::GetInstance().AddQuadCorners(corners, PackColor(spark.alpha, spark.red, spark.green, spark.blue),
                                            plat::MatrixIdentity(), true, texture.texture.get(), 0.0f, vTop, 1.0f,
                                            vBottom);
}

}  // namespace

std::shared_ptr<Spark> CreateSpark() { return std::make_shared<Spark>(); }

Spark::Spark() : texture_(ResourceManager::GetInstance().GetTexture("data/effect/Smoke02.png")) {}

Spark::~Spark() = default;

void Spark::Clear() {
    groups_.clear();
    bursts_.clear();
}

void Spark::Emit(const plat::Vec3& point, const plat::Vec3& direction) {
    auto burst = std::make_unique<SPARK_BURST>();
    burst->limit = RandomBelow(20) + 40;
    burst->position = point;
    burst->direction = direction;
    auto group = std::make_unique<SparkGroup>();
    // This is room for the usual case, not a cap: the last top-up can pass the limit, as when 39
    // sparks made under a limit of 40 gain 9 and become 48.
    group->reserve(static_cast<std::size_t>(burst->limit));
    AddSparks(*group, *burst, kFirstSparks);
    groups_.push_back(std::move(group));
    bursts_.push_back(std::move(burst));
}

void Spark::AddSparks(SparkGroup& group, SPARK_BURST& burst, int count) {
    for (int i = 0; i < count; ++i) {
        const float px = static_cast<float>(RandomBelow(101) - 50) * 0.004f;
        const float py = static_cast<float>(RandomBelow(101) - 50) * 0.004f;
        const float pz = static_cast<float>(RandomBelow(101) - 50) * 0.004f;
        // The jitter reaches 5 on each axis, so it outweighs a unit-length direction and sparks
        // scatter widely, with only a lean towards it.
        const float jx = static_cast<float>(RandomBelow(201) - 100) * 0.05f;
        const float jy = static_cast<float>(RandomBelow(201) - 100) * 0.05f;
        const float jz = static_cast<float>(RandomBelow(201) - 100) * 0.05f;
        const int alpha = RandomBelow(150) + 105;
        const int green = RandomBelow(256);

        auto spark = std::make_unique<SPARK_PARTICLE>();
        // Normalising after the jitter gives sparks the same starting speed whichever way they
        // fly.
        spark->velocity = plat::Normalize(burst.direction + plat::Vec3{jx, jy, jz}) * kSpeed;
        spark->current = plat::MatrixTranslation(burst.position + plat::Vec3{px, py, pz});
        // Filling the history with the birthplace makes the first ribbon start there; segment 1
        // has no length until the second step.
        for (plat::Matrix& past : spark->history) past = spark->current;
        spark->alpha = alpha;
        spark->red = 255;
        spark->green = green;
        spark->blue = 0;
        group.push_back(std::move(spark));
    }
    // Counts sparks made, not sparks alive; StepGroup never lowers it, so a burst stops growing
    // for good at its limit.
    burst.count += count;
}

void Spark::StepGroup(SparkGroup& group, const plat::Matrix& billboard) {
    const bool drawn = texture_ && texture_->texture;
    for (auto it = group.begin(); it != group.end();) {
        SPARK_PARTICLE& spark = **it;
        spark.velocity.y -= kGravity;
        spark.current.SetTranslation(spark.current.Translation() + spark.velocity);
        // The oldest entry is overwritten first; the reverse order would copy the newest place
        // into all of them.
        spark.history[2] = spark.history[1];
        spark.history[1] = spark.history[0];
        spark.history[0] = billboard * spark.current;
        if (drawn) {
            QueueRibbon(spark, 0, *texture_);
            QueueRibbon(spark, 1, *texture_);
        }
        // Fading follows drawing, so a spark is queued at its full starting alpha. From 105 it
        // lasts 14 steps, from 254 it lasts 32.
        spark.alpha -= kFade;
        it = spark.alpha < 1 ? group.erase(it) : it + 1;
    }
}

void Spark::Update() {
    const plat::Matrix billboard = CameraFacing();
    for (std::size_t i = 0; i < groups_.size();) {
        SparkGroup& group = *groups_[i];
        SPARK_BURST& burst = *bursts_[i];
        StepGroup(group, billboard);
        // Sparks added here are first moved and drawn in the next update. Topping up before the
        // empty check also keeps an unfinished burst alive.
        if (burst.count < burst.limit) AddSparks(group, burst, RandomBelow(5) + 5);
        if (group.empty()) {
            groups_.erase(groups_.begin() + static_cast<std::ptrdiff_t>(i));
            bursts_.erase(bursts_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}
