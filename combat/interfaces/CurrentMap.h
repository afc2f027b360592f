// CurrentMap: what the characters and their bullets ask of the map being played. combat/ cannot see map/, so
// the map layer implements this interface and installs a source for it (MapHolder: the map it holds now, or
// null when it holds none). Until a source is installed, and whenever it answers null, there is no map: every
// query built on it reports "nothing there" (rays miss, no object pushes or is struck, a character left
// unplaced keeps its height).
//
// Readers take the map with GetCurrentMap() at the moment they need it and use it within that call; nothing in
// combat/ keeps the pointer. Main thread during play; the loading thread while a world loads (never both).
//
// Who asks what:
//   - ground following, PutOnGround, bullets' and cartridges' ground hits: the ground mesh (null when the map has
//     none or it did not load) and the ground matrix (the jeep takes its probes into map space with its inverse);
//   - push-out of vehicles, the jeep's object collision, the bullets' object test: the objects in list order,
//     each an Object (part matrix 0, push radius, hit radius, collision mesh) with its flags and draw mesh;
//   - a bullet that strikes an object: the object's own OnHit, through OnObjectHit;
//   - bullets and shells landing on the ground: the map's two landing smokes.
#pragma once

#include "engine/graphics/Mesh.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class Object;
class BulletLandingSmoke;
class TankBulletLandingSmoke;

// The bits of a map object's flags byte.
namespace MapObjectFlag {
inline constexpr std::uint8_t kActive = 0x01;
inline constexpr std::uint8_t kBroken = 0x02;      // bullets pass; vehicles are still pushed out
inline constexpr std::uint8_t kCollidable = 0x04;  // the camera's occlusion test looks at it
inline constexpr std::uint8_t kActivated = 0x08;   // set by the stage-3 script: gates slide, towers fire
}  // namespace MapObjectFlag

class CurrentMap {
public:
    // Null when the map has no ground mesh.
    virtual Mesh* GetGroundMesh() const = 0;
    // The ground mesh's world matrix: identity on the stages, moving on the title map.
    virtual const plat::Matrix& GetGroundMatrix() const = 0;

    // The map objects, in list order; index < GetObjectCount().
    virtual std::size_t GetObjectCount() const = 0;
    // The object as an Object: its part matrix 0 is its world matrix, its collision radius the push radius and
    // its sphere radius the hit radius of its row, GetCollisionMesh its collision mesh (null when none).
    virtual Object& GetObject(std::size_t index) const = 0;
    // MapObjectFlag bits.
    virtual std::uint8_t GetObjectFlags(std::size_t index) const = 0;
    // The mesh the object is drawn with (the face a bullet reports indexes its triangles); null when none.
    virtual Mesh* GetObjectDrawMesh(std::size_t index) const = 0;
    // A bullet of `tag` ("player", "enemy") with `power` struck the object at `point`, flying along -`direction`
    // (the reversed velocity, not normalised), on triangle `face` of the draw mesh: the object's own OnHit.
    virtual void OnObjectHit(std::size_t index, const std::string& tag, float power, const plat::Vec3& point,
                             const plat::Vec3& direction, int face) = 0;

    // The map's two landing smokes, which serve every bullet and shell; null when the map has none.
    virtual BulletLandingSmoke* GetBulletLandingSmoke() const = 0;
    virtual TankBulletLandingSmoke* GetTankBulletLandingSmoke() const = 0;

protected:
    ~CurrentMap() = default;
};

// The map being played: what the installed source answers, or null (no source, or no map held).
CurrentMap* GetCurrentMap();

// Installs the source of the current map (an empty function removes it). The map layer calls it once, before
// any world loads.
void SetCurrentMapSource(std::function<CurrentMap*()> source);
