// MapBase: the base of the title map and the three stage maps, and everything a map consists of: the ground mesh
// that vehicles drive on and bullets hit, the collision mesh the camera keeps above, the sky dome that follows the
// camera, the square play area, the map objects, the two landing-smoke effects that every bullet and tank shell of
// the map emits into, the player start row and the queue of enemy rows.
//
// A map is made and loaded once, on the loading thread, by MapHolder::CreateMap; its readers fill it from the map
// data file, the object rows, the player start file and the enemy file under data/txt/ (entries separated by
// white space, fields split with SplitString). Afterwards only the main thread updates and draws it.
//
// Meshes belong to ResourceManager and are never freed by a map. Every mesh may be null (a key the data file
// lacks, or a mesh that failed to load): draws then skip it and objects read without a ground keep height 0.
#pragma once

#include "combat/interfaces/CurrentMap.h"
#include "engine/util/DataFile.h"
#include "platform/math/Matrix.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class MapObjectBase;
class OutOfArea;

// One post of the boundary, on the edge of the play area; the wall quad of this frame runs from it to the next.
struct BoundarySegment {
    float x = 0.0f, y = 0.0f, z = 0.0f;  // y: the ground under the post (0 where there is none)
    std::int32_t alpha = 0;              // of its wall quad, recomputed in every frame the camera is near
    plat::Matrix world;                  // turned about y by its side's angle, translated to the post
};

class MapBase : public CurrentMap {
public:
    // Boundary posts per side are kept to this many, whatever the data file asks for, so that a corrupt count
    // cannot make the map allocate without bound (the largest stage uses 60).
    static constexpr std::int32_t kMaxSegmentsPerSide = 1000;
    // The sky dome stands this far below the eye, so that its horizon sits under the camera's.
    static constexpr float kSkyDrop = 114.0f;
    // A boundary wall fades in as the camera comes within this distance of its post: alpha 130 at the post, 0
    // from 298.5 on, and from 299 on the wall is not drawn at all.
    static constexpr float kWallFadeDistance = 300.0f;
    static constexpr float kWallAlphaPerUnit = 0.43333334f;
    // The walls reach this far above and below the line between two posts.
    static constexpr float kWallHalfHeight = 25.0f;

    MapBase();
    virtual ~MapBase();
    MapBase(const MapBase&) = delete;
    MapBase& operator=(const MapBase&) = delete;

    // Reads the map's files; each map class replaces it with its own loader. Called once, by CreateMap.
    virtual void Load();
    // Empties the object list and the enemy-line queue. Nothing in the game calls it: a map is discarded whole.
    virtual void Release();
    // One frame: the landing smokes, the sky following the camera, the boundary walls near the camera, the map
    // objects, then the play-area test of the player with its warning.
    virtual void Update();
    // Main pass: ground, sky, objects, through the toon shader; then the out-of-area warning, when it shows.
    // While the backdrop is deferred (DrawMainPass), the ground and sky are left out.
    virtual void Draw();
    // The ground and the sky. `afterFront`: drawn after the objects and vehicles, the ground gives way to them
    // where their depths are equal, as it did when it was drawn before them.
    virtual void DrawBackdrop(bool afterFront);
    // The world's main pass: Draw, then what `front` draws (the vehicles), and with `backdropLast` the ground
    // and sky only after them all, so that the depth test rejects their hidden fragments before they are shaded;
    // the picture is the same, since everything drawn before them is opaque. Without it, the order of Draw.
    void DrawMainPass(const std::function<void()>& front, bool backdropLast);
    // Shadow pass: ground and objects into the shadow map (the sky casts none).
    virtual void DrawShadow();
    // Updates the active objects in list order and removes the inactive ones, keeping the order of the rest.
    void UpdateObjects();

    // Replaces the boundary posts: segments-per-side posts on each side of the play area, each in the middle of
    // its segment, running once around the square from the corner (-d, d) towards +x, then down x = d, back along
    // z = -d and up x = -d, each dropped onto the ground mesh. No posts when the data file gave no "max".
    void CreateBoundary();
    // Queues this frame's wall quads: from every post within reach of the camera eye to the next post (the last
    // connecting back to the first), red, fading with the distance.
    void DrawBoundary();
    // The play-area test of the player: outside, the out-of-area warning is made (once) and advanced, and the
    // mission fails once its static has filled the screen; inside, the warning is dropped at once. The failed
    // flag, once raised, stays. Without a player nothing is outside.
    void UpdatePlayArea();
    // Whether x and z lie within the area half-size, edges included; a position that is no number is outside.
    bool IsInPlayArea(const plat::Vec3& position) const;

    // The readers of the map's files. A file that cannot be opened is read as empty.
    void LoadMapData(std::string path);
    void LoadGround(std::vector<std::string> fields);
    void LoadColl(std::vector<std::string> fields);
    // Replaces the object list with the rows of the file named by field 2; a file without rows, and rows of a
    // kind that is not made, are warned of.
    void LoadObjects(std::vector<std::string> fields);
    // The name=value fields "dis" (area half-size) and "max" (boundary posts per side).
    void LoadBoundary(std::vector<std::string> fields);
    // Makes one object from the fields of its row and appends it, placed on the ground; an unknown kind makes
    // nothing. A row of fewer than ten columns leaves the missing ones as the object's constructor set them, and
    // a number column that does not parse keeps its value; each is warned of, naming `file` and `line`.
    void CreateObject(std::vector<std::string> fields, const std::string& file = {}, int line = 0);
    // The player line becomes the last entry of the file that is not a "//" comment; a file that has none is
    // warned of.
    void LoadPlayerData(std::string path);
    // A new player from the player manager, placed by the player line.
    void CreatePlayerAtStart();
    // Appends every entry that is not a "//" comment to the enemy-line queue. A row of an unknown type, one cut
    // short and one that stands outside the play area are kept and warned of.
    void LoadEnemyData(std::string path);

    // What the characters and bullets ask of the map (CurrentMap).
    Mesh* GetGroundMesh() const override { return groundMesh_; }
    const plat::Matrix& GetGroundMatrix() const override { return groundMatrix_; }
    std::size_t GetObjectCount() const override { return objects_.size(); }
    Object& GetObject(std::size_t index) const override;
    std::uint8_t GetObjectFlags(std::size_t index) const override;
    Mesh* GetObjectDrawMesh(std::size_t index) const override;
    void OnObjectHit(std::size_t index, const std::string& tag, float power, const plat::Vec3& point,
                     const plat::Vec3& direction, int face) override;
    BulletLandingSmoke* GetBulletLandingSmoke() const override { return bulletLandingSmoke_.get(); }
    TankBulletLandingSmoke* GetTankBulletLandingSmoke() const override { return tankBulletLandingSmoke_.get(); }

    Mesh* GetCollisionMesh() const { return collisionMesh_; }
    Mesh* GetSkyMesh() const { return skyMesh_; }
    const plat::Matrix& GetSkyMatrix() const { return skyMatrix_; }
    const std::vector<std::shared_ptr<MapObjectBase>>& GetObjects() const { return objects_; }
    const std::string& GetPlayerLine() const { return playerLine_; }
    std::vector<std::string> GetEnemyLines() const;
    std::int32_t GetReleaseCount() const { return releaseCount_; }
    std::int32_t GetSegmentsPerSide() const { return segmentsPerSide_; }
    float GetSegmentLength() const { return segmentLength_; }
    float GetAreaHalfSize() const { return areaHalfSize_; }
    const std::vector<std::unique_ptr<BoundarySegment>>& GetBoundarySegments() const { return boundarySegments_; }
    // The posts whose wall quad the last DrawBoundary queued.
    std::size_t GetWallsDrawn() const { return wallsDrawn_; }
    // Null while the player is inside.
    const OutOfArea* GetOutOfArea() const { return outOfArea_.get(); }

protected:
    // What the three stage loaders share: the sky, the release count and the stage's three files.
    struct StageFiles {
        std::int32_t releaseCount;
        const char* mapData;
        const char* playerData;
        const char* enemyData;
    };
    void LoadStage(const StageFiles& files);
    // The stage script's step at `index` of `steps`, a table of member steps of the stage class (nothing for an
    // index past the table).
    template <typename Stage, std::size_t N>
    static void RunStep(Stage& stage, const std::array<void (Stage::*)(), N>& steps, std::int32_t index) {
        if (index >= 0 && static_cast<std::size_t>(index) < N) (stage.*steps[static_cast<std::size_t>(index)])();
    }
    // The camera sequences of the stage scripts: the reticle hidden (when the player has one) and the turret's aim
    // frozen; afterwards the reticle shown, the aim free, the player back in play with fresh overlays, in third
    // person, with the camera following it.
    static void FreezePlayerAim();
    static void ReturnPlayerToPlay();
    // Hands the rows at the front of the enemy-line queue to the enemy list, one after another, at most `count`
    // of them and never the last `keep` rows.
    void HandOutRows(std::int32_t count, std::size_t keep = 0);
    // A stage's map data needs its ground, objects and boundary (the title's has only a ground): each entry it
    // lacks is warned of.
    void WarnOfMissingStageEntries(const std::string& path) const;
    // A row whose x and z (columns `xColumn` and the next) put it outside the play area is kept as it is, but
    // warned of: nothing there can be reached for long, so an enemy there may never be beaten. Nothing is said
    // while the map has no play area.
    void WarnIfOutsidePlayArea(const std::vector<std::string>& fields, std::size_t xColumn, const std::string& file,
                               int line, const char* what) const;

    bool BackdropDeferred() const { return backdropDeferred_; }

    std::int32_t stepIndex_ = 0;         // the stage script's current step
    bool backdropDeferred_ = false;      // within DrawMainPass with the backdrop last
    Mesh* groundMesh_ = nullptr;         // "ground": vehicles drive on it, bullets hit it
    Mesh* collisionMesh_ = nullptr;      // "coll": only the camera's ray tests use it
    plat::Matrix groundMatrix_;          // identity in the stages; the title moves it under its jeep
    Mesh* skyMesh_ = nullptr;            // set by the map classes' loaders
    plat::Matrix skyMatrix_;             // scaling by 16; its translation follows the camera
    std::string playerLine_;             // the player start row
    std::string playerDataPath_;         // the file it came from, for the player's warnings
    int playerLineNumber_ = 0;           // and its line there
    std::string mapDataPath_;            // the map data file being read, for the warnings of its entries
    int mapDataLine_ = 0;                // the line of the entry being handled
    std::set<std::string> mapDataKeys_;  // the kinds of entry it had
    std::int32_t releaseCount_ = 0;      // enemy rows handed out at a time
    std::vector<DataEntry> enemyLines_;  // enemy rows in file order with their lines, taken from the front
    std::string enemyDataPath_;          // the file they came from
    std::int32_t segmentsPerSide_ = 0;   // boundary posts per side, 0..kMaxSegmentsPerSide
    float segmentLength_ = 0.0f;         // distance between neighbouring posts
    float areaHalfSize_ = 0.0f;          // the play area is x, z in [-this, this]
    std::vector<std::unique_ptr<BoundarySegment>> boundarySegments_;  // side 0, 1, 2, 3, in post order
    std::size_t wallsDrawn_ = 0;
    std::vector<std::shared_ptr<MapObjectBase>> objects_;  // in file order
    std::shared_ptr<BulletLandingSmoke> bulletLandingSmoke_;
    std::shared_ptr<TankBulletLandingSmoke> tankBulletLandingSmoke_;
    std::shared_ptr<OutOfArea> outOfArea_;  // only while the player is outside
};
