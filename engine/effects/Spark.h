// Spark: the sparks of a bullet striking metal (an enemy, the player, a metal map object): a burst of 10
// sparks now and 5 to 9 more each frame until 40 to 59 have flown, each drawn as a short additive ribbon
// through its last three camera-facing positions. A burst and its group of sparks are deleted together once
// the group is empty.
#pragma once

#include <memory>
#include <vector>

#include "engine/effects/EffectBase.h"
#include "engine/graphics/Texture.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

struct SPARK_PARTICLE {
    plat::Vec3 velocity;
    plat::Matrix current;     // a translation: the spark's place
    plat::Matrix history[3];  // the last three camera-facing places, newest first
    int alpha = 0, red = 0, green = 0, blue = 0;
};

struct SPARK_BURST {
    int count = 0;  // sparks made so far
    int limit = 0;  // no more are made once the count reaches it
    plat::Vec3 position;
    plat::Vec3 direction;
};

using SparkGroup = std::vector<std::unique_ptr<SPARK_PARTICLE>>;

class Spark : public EffectBase {
public:
    // "data/effect/Smoke02.png" from the resource cache.
    Spark();
    ~Spark() override;

    void Emit(const plat::Vec3& point, const plat::Vec3& direction);
    void Update();
    void Clear() override;

    const std::vector<std::unique_ptr<SparkGroup>>& GetGroups() const { return groups_; }
    const std::vector<std::unique_ptr<SPARK_BURST>>& GetBursts() const { return bursts_; }

private:
    void AddSparks(SparkGroup& group, SPARK_BURST& burst, int count);
    void StepGroup(SparkGroup& group, const plat::Matrix& billboard);

    Texture* texture_;                                  // resource cache
    std::vector<std::unique_ptr<SparkGroup>> groups_;   // one per burst
    std::vector<std::unique_ptr<SPARK_BURST>> bursts_;  // parallel to the groups
};

std::shared_ptr<Spark> CreateSpark();
