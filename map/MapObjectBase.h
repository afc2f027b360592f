// MapObjectBase: every fixed object placed on a map (scenery that never breaks, drums, gas tanks, gate wings,
// watch towers), made from one object row by CreateMapObject and kept in the map's object list, which updates,
// draws and removes it. Part matrix 0 is the object's world matrix; mesh slot 0 ("center") is what is drawn and
// what bullets strike, mesh slot 1 ("coll") what the ray tests of vehicles and bullets meet first. Object's
// collision radius is the row's push radius, its sphere radius the row's hit radius.
//
// Bullets strike an object through OnHit: the base shows sparks on metal and dust on anything else, emitted into
// the object's own two effects, which its Update advances. An object that is never updated (the title map's)
// still collects hits, so hits between two updates are capped instead of piling up without bound.
//
// Made on the loading thread with its map; afterwards used on the main thread only.
#pragma once

#include "combat/interfaces/CurrentMap.h"
#include "combat/vehicles/Object.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class BulletLandingSmoke;
class DamageSmoke;
class Spark;
namespace plat {
class GpuMesh;
}

class MapObjectBase : public Object {
public:
    // Material: what a bullet's hit raises.
    static constexpr std::int32_t kMetal = 0;  // sparks
    static constexpr std::int32_t kOther = 1;  // dust

    // Hits an object takes between two of its updates before further ones raise nothing.
    static constexpr std::int32_t kMaxHitsBetweenUpdates = 32;

    ~MapObjectBase() override;

    // Keeps the matrix and mesh lists (nothing calls it for a map object).
    void Release() override;
    // Part matrix 0 whatever the name ("center" is the only entry of the table).
    plat::Matrix* GetMatrix(const std::string& part) override;
    // "center" slot 0, "coll" slot 1, any other name slot 0; null while the slot is empty.
    Mesh* GetMesh(const std::string& part) override;
    Mesh* GetCollisionMesh() override;

    // One frame: the world matrix, then the hit dust and the hit sparks.
    virtual void Update();
    virtual void Draw();
    virtual void DrawShadow();
    // A bullet of `tag` ("player", "enemy") with `power` struck face `face` of the draw mesh at `point`, flying
    // against `direction` (not normalised). The base raises the hit effect, whatever the tag.
    virtual void OnHit(const std::string& tag, float power, const plat::Vec3* point, const plat::Vec3* direction,
                       std::int32_t face);
    // An exploding drum's blast; only watch towers react.
    virtual void OnExplosion(const plat::Vec3* centre, float damage, float radius);
    // Drops the object onto `ground` (in the ground mesh's own coordinates): y becomes the ground height under
    // x, z plus the ground offset; without a hit (or without a ground) y and the offset stay unapplied.
    virtual void SetOnGround(const plat::GpuMesh* ground);
    // Mesh slot 0 (1) from the entries of `key` in data/txt/mapdata/objectmeshpath.txt (objectcollmeshpath.txt);
    // the last matching entry decides, every one is loaded into the resource cache.
    virtual void LoadMesh(const std::string& key);
    virtual void LoadCollMesh(const std::string& key);
    virtual Mesh* GetDrawMesh();
    // Part matrix 0 = the rotation (about z, x, y in degrees) followed by the translation to the position.
    virtual void UpdateWorldMatrix();

    // The hit effect of the material at `point`, along the world normal of face `face` of the draw mesh; none for
    // an unknown material, a face the draw mesh does not have, or past kMaxHitsBetweenUpdates.
    void SpawnHitEffect(const plat::Vec3* point, std::int32_t face);
    // The unit world normal of triangle `face` of the draw mesh, (p1 - p0) x (p2 - p0) turned by part matrix 0:
    // out of the front of a triangle wound clockwise. Nothing without a draw mesh or for a face it does not have.
    std::optional<plat::Vec3> FaceWorldNormal(std::int32_t face);
    // "metal" 0, "other" 1, any other word 0.
    void SetMaterial(const std::string& word);

    plat::Vec3 position;     // world position; y from SetOnGround
    plat::Vec3 rotation;     // degrees about x, y, z
    std::uint8_t flags = 0;  // kActive | kCollidable after construction
    std::string name;        // the stage scripts find objects by it ("gate", "gastank", "watchtower")
    std::int16_t hitPoints = 0;
    float defence = 0.0f;            // subtracted from a bullet's power
    float groundOffset = 0.0f;       // height above the ground
    std::uint32_t breakCounter = 0;  // frames since a drum exploded or a tower broke
    std::int32_t material = kMetal;  // rows always name one; metal until SetMaterial
    std::shared_ptr<BulletLandingSmoke> hitDust;
    std::shared_ptr<Spark> hitSpark;

protected:
    // Made only as one of the concrete kinds, whose constructors add the mesh slots and the part matrix.
    MapObjectBase();
    // Adds `meshSlots` empty mesh slots and `matrices` identity part matrices (the factories' last step).
    void AddParts(int meshSlots, int matrices);
    // Part matrix 0 = the rotation, then the translation to `at`.
    void PlaceAt(const plat::Vec3& at);
    // Advances the hit dust and sparks and opens the hit cap again.
    void UpdateHitEffects();
    // The smoke of a wreck: one puff at the world position, its place in the smoke sheet `progress` (frames since
    // the break) of 2000, size 2.5.
    void EmitWreckSmoke(DamageSmoke& smoke, std::uint32_t progress);
    // One more frame of a wreck's stay, counted in `counter` up to `limit`; from then on the wreck leaves (the
    // active flag clears) in the first frame in which its world position is off screen.
    void LingerAndLeave(std::uint32_t& counter, std::uint32_t limit);
    // Calls `use` with field 2 of every entry of `pathFile` whose field 1 is `key`, in file order; a warning
    // names the file when it cannot be opened or has no such entry.
    void ForEachPathEntry(const char* pathFile, const std::string& key,
                          const std::function<void(const std::string&)>& use);

private:
    void LoadMeshSlot(const char* pathFile, const std::string& key, std::size_t slot);

    std::int32_t hitsSinceUpdate_ = 0;
};

// Scenery that never breaks and never leaves: rocks, walls, ruins, palms. Hits only raise sparks or dust.
class NotBreakObject : public MapObjectBase {
public:
    NotBreakObject();
};
