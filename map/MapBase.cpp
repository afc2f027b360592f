/*
 * Loads a stage from its text files and runs its ground, sky, objects, boundary wall and play
 * area. LoadStage reads the map data, whose handlers set the meshes, objects and boundary numbers,
 * then the player's start line and the enemy rows; HandOutRows passes those rows from the front of
 * enemyLines_ to the enemy manager. Update moves the sky, adds the wall's quads, updates the
 * objects and checks the play area, while DrawMainPass and DrawShadow draw the map. Later loading
 * steps read fields that earlier ones fill, so their order has to stay.
 */
#include "map/MapBase.h"

#include "combat/enemies/EnemyManager.h"
#include "combat/hud/AlignmentManager.h"
#include "engine/util/Angles.h"

#include "engine/camera/CameraManager.h"
#include "engine/effects/BulletLandingSmoke.h"
#include "engine/effects/TankBulletLandingSmoke.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/resource/ResourceManager.h"
#include "engine/shading/ShadowMap.h"
#include "engine/shading/ToonShader.h"
#include "engine/util/DataFile.h"
#include "engine/util/SplitString.h"
#include "combat/interfaces/GameInfo.h"
#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "map/CreateMapObject.h"
#include "map/MapObjectBase.h"
#include "map/OutOfArea.h"
#include "platform/log/Log.h"
#include "platform/mesh/GpuMesh.h"
#include "platform/os/Random.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace {

constexpr float kSkyScale = 16.0f;
// ObjectColumns and kObjectColumnNames are read with the same index, so a new column needs a
// handler, a name and a larger count here.
constexpr std::size_t kObjectColumns = 10;
constexpr const char* kStageSky = "data/map/sky.x";

// The posts are dropped onto the ground from this height.
constexpr float kPostRayHeight = 500.0f;
constexpr int kSides = 4;
// Degrees to radians, as the game has always converted the sides' angles.

// A post on side `side` of the square of half-size `d`: `along` is its place counted from the side's start
// corner, `back` the same counted from its end, so that the posts run once around the square.
void PlaceOnEdge(BoundarySegment& post, int side, float along, float back, float d) {
    // With d = 100 and two posts per side, `along` is -50 then 50 and `back` is 50 then -50. Side
    // 0 then runs toward +x, side 1 toward -z, side 2 toward -x and side 3 toward +z, which gives
    // the closed ring that DrawBoundary relies on.
    switch (side) {
        case 0:
            post.x = along;
            post.z = d;
            break;
        case 1:
            post.x = d;
            post.z = back;
            break;
        case 2:
            post.x = back;
            post.z = -d;
            break;
        default:
            post.x = -d;
            post.z = along;
            break;
    }
}

// The first field must be exactly "//". Entries end at white space, so in "// old row" just the
// first entry is a comment, while "old" and "row" are read as rows of their own.
bool IsComment(const std::vector<std::string>& fields) { return !fields.empty() && fields[0] == "//"; }

// The entries of `path` split at `delimiter`, with their lines, each handed to `use`; a warning when the file
// cannot be opened (and false). Entries with no field are skipped.
bool ForEachRow(
    const std::string& path, const char* delimiter,
    const std::function<void(const std::string& entry, const std::vector<std::string>& fields, int line)>& use) {
    std::string why;
    const std::optional<std::vector<DataEntry>> entries = ReadDataEntries(path, &why);
    if (!entries) {
        WarnOfData("map", path, 0, "cannot be opened (%s): read as empty", why.c_str());
        return false;
    }
    // One vector serves the whole loop and is refilled for each entry, so `use` has to copy what
    // it wants to keep.
    std::vector<std::string> fields;
    for (const DataEntry& entry : *entries) {
        SplitString(fields, entry.text, delimiter);
        // An entry of delimiters alone, such as ",,", has no field; skipping it lets the callbacks
        // read fields[0] without a test.
        if (!fields.empty()) use(entry.text, fields, entry.line);
    }
    return true;
}

}  // namespace

MapBase::MapBase()
    : bulletLandingSmoke_(BulletLandingSmoke::Create()), tankBulletLandingSmoke_(TankBulletLandingSmoke::Create()) {
    // Only the scale is settled here; Update sets the translation each frame.
    skyMatrix_ = plat::MatrixScaling(kSkyScale, kSkyScale, kSkyScale);
}

MapBase::~MapBase() = default;

void MapBase::Load() {
    // Until a boundary entry gives a half-size, the play area is the single point x = 0, z = 0.
    segmentLength_ = 0.0f;
    areaHalfSize_ = 0.0f;
}

void MapBase::LoadStage(const StageFiles& files) {
    // The qualified name bypasses an override, so a derived Load can call LoadStage without
    // recursing.
    MapBase::Load();
    skyMesh_ = ResourceManager::GetInstance().GetMesh(kStageSky);
    releaseCount_ = files.releaseCount;
    // Comes first because the player and enemy loaders compare their positions with the area size
    // read here.
    LoadMapData(files.mapData);
    WarnOfMissingStageEntries(files.mapData);
    LoadPlayerData(files.playerData);
    CreatePlayerAtStart();
    LoadEnemyData(files.enemyData);
    // The first releaseCount_ rows go out at once; the others wait in enemyLines_ for later calls.
    HandOutRows(releaseCount_);
    // Needs the ground mesh for the posts' heights and the boundary entry's half-size and post
    // count.
    CreateBoundary();
    stepIndex_ = 0;
}

// Hands over up to `count` rows in file order but leaves at least `keep` of them waiting: with 10
// rows, a count of 5 and a keep of 7, three go out.
void MapBase::HandOutRows(std::int32_t count, std::size_t keep) {
    for (std::int32_t i = 0; i < count && enemyLines_.size() > keep; ++i) {
        // Copied, because the erase on the next line would invalidate a reference to the front
        // row.
        const DataEntry row = enemyLines_.front();
        enemyLines_.erase(enemyLines_.begin());
        // The enemy list is reached only when there is a row for it, so that a stage without enemies never
        // makes it.
        EnemyManager::GetInstance().AddFromCsvLine(row.text, enemyDataPath_, row.line);
    }
}

// The reticle and the player are tested separately, so a missing one does not keep the other from
// being switched off. ReturnPlayerToPlay undoes both.
void MapBase::FreezePlayerAim() {
    PlayerManager& players = PlayerManager::GetInstance();
    if (AlignmentManager* reticle = players.GetReticle()) reticle->SetVisible(false);
    if (Player* player = players.GetPlayer()) player->aimEnabled = 0;
}

void MapBase::ReturnPlayerToPlay() {
    PlayerManager& players = PlayerManager::GetInstance();
    if (AlignmentManager* reticle = players.GetReticle()) reticle->SetVisible(true);
    Player* player = players.GetPlayer();
    // The reticle is shown again even without a player; the steps below need one.
    if (!player) return;
    player->aimEnabled = 1;
    players.SetAction("game");
    player->firstPerson = 0;
    player->AttachCamera();
}

// Goes by the keys that LoadMapData collected. A key counts as present even when its mesh or file
// failed to load, since the handlers warn of that themselves. A map without a coll entry gets no
// warning here.
void MapBase::WarnOfMissingStageEntries(const std::string& path) const {
    static const std::pair<const char*, const char*> kNeeded[] = {
        {"ground", "the stage has no ground"},
        {"object", "the stage has no objects"},
        {"boundary", "the play area has no size, so the player starts outside it"},
    };
    for (const auto& [key, consequence] : kNeeded) {
        if (!mapDataKeys_.count(key)) WarnOfData("map", path, 0, "has no %s entry: %s", key, consequence);
    }
}

// The player has to exist before its start line can be applied, and LoadPlayerData has to have
// stored that line with its path and number.
void MapBase::CreatePlayerAtStart() {
    PlayerManager& players = PlayerManager::GetInstance();
    players.CreatePlayer();
    players.ApplyCsvLine(playerLine_, playerDataPath_, playerLineNumber_);
}

void MapBase::Release() {
    // The meshes are not freed here: they come from the resource manager's cache.
    objects_.clear();
    boundarySegments_.clear();
    enemyLines_.clear();
}

void MapBase::Update() {
    if (bulletLandingSmoke_) bulletLandingSmoke_->Update();
    if (tankBulletLandingSmoke_) tankBulletLandingSmoke_->Update();
    if (const Camera* camera = CameraManager::GetInstance().GetCamera()) {
        const plat::Vec3& eye = camera->GetEye();
        // The sky travels with the eye, kSkyDrop below it, so the camera does not come nearer to
        // its edge. Without a camera it stays where it was.
        skyMatrix_.SetTranslation({eye.x, eye.y - kSkyDrop, eye.z});
    }
    DrawBoundary();
    UpdateObjects();
    UpdatePlayArea();
}

void MapBase::CreateBoundary() {
    boundarySegments_.clear();
    const int n = segmentsPerSide_;
    // Without posts there is no segment to measure (and no division by a count of zero).
    segmentLength_ = n > 0 ? areaHalfSize_ * 2.0f / static_cast<float>(n) : 0.0f;
    const float d = areaHalfSize_;
    const float h = segmentLength_ / 2.0f;
    const plat::GpuMesh* ground = groundMesh_ ? groundMesh_->mesh.get() : nullptr;
    for (int side = 0; side < kSides; ++side) {
        for (int k = 0; k < n; ++k) {
            // Adding h puts the post in the middle of its segment and subtracting d counts from
            // the corner: d = 100 and n = 4 give segments of 50 and posts at -75, -25, 25 and 75.
            const float along = static_cast<float>(k) * segmentLength_ + h - d;
            const float back = static_cast<float>(n - k - 1) * segmentLength_ + h - d;
            auto post = std::make_unique<BoundarySegment>();
            PlaceOnEdge(*post, side, along, back, d);
            const plat::RayHit hit =
                plat::IntersectMesh(ground, {post->x, kPostRayHeight, post->z}, {0.0f, -1.0f, 0.0f});
            // The ray falls straight down from 500, so a hit after 480 means ground at height 20.
            // Where it meets no ground, y keeps the value the post was made with.
            if (hit.hit) post->y = kPostRayHeight - hit.distance;
            post->world = plat::MatrixRotationY(static_cast<float>(side * 90) * kRadiansPerDegree);
            post->world.SetTranslation({post->x, post->y, post->z});
            boundarySegments_.push_back(std::move(post));
        }
    }
}

void MapBase::DrawBoundary() {
    // Reset before the camera test, so that a frame without a camera counts no walls.
    wallsDrawn_ = 0;
    const Camera* camera = CameraManager::GetInstance().GetCamera();
    if (!camera) return;
    const plat::Vec3& eye = camera->GetEye();
    const std::size_t count = boundarySegments_.size();
    const plat::Vec3 top{0.0f, kWallHalfHeight, 0.0f};
    const plat::Vec3 bottom{0.0f, -kWallHalfHeight, 0.0f};
    for (std::size_t i = 0; i < count; ++i) {
        BoundarySegment& post = *boundarySegments_[i];
        // The cap keeps the differences below from going negative. Each quad fades as a whole, by
        // the distance to its own post and not to the next one.
        const float distance = std::min(plat::Length(eye - plat::Vec3{post.x, post.y, post.z}), kWallFadeDistance);
        // Walls beyond the fade distance, or less than about one unit inside it, are not added,
        // and their alpha is not updated.
        if (kWallFadeDistance - distance <= 1.0f) continue;
        post.alpha = static_cast<std::int32_t>((kWallFadeDistance - distance) * kWallAlphaPerUnit);
        // The remainder joins the last post to the first: of 8 posts, post 7 is followed by post
        // 0.
        const plat::Matrix& next = boundarySegments_[(i + 1) % count]->world;
        const plat::Vec3 corners[4] = {plat::TransformCoord(top, post.world), plat::TransformCoord(top, next),
                                       plat::TransformCoord(bottom, next), plat::TransformCoord(bottom, post.world)};
        QuadBatch::GetInstance().AddQuadCorners(corners, plat::MakeArgb(static_cast<unsigned>(post.alpha), 255, 0, 0),
                                                plat::MatrixIdentity(), false, nullptr, 0.0f, 0.0f, 1.0f, 1.0f);
        ++wallsDrawn_;
    }
}

bool MapBase::IsInPlayArea(const plat::Vec3& position) const {
    const float d = areaHalfSize_;
    // The edges belong to the area: with d = 100, x = 100 is inside and x = 101 is not. Height
    // plays no part.
    return position.x <= d && position.z <= d && position.z >= -d && position.x >= -d;
}

void MapBase::UpdatePlayArea() {
    const Player* player = PlayerManager::GetInstance().GetPlayer();
    if (!player || IsInPlayArea(player->GetPosition())) {
        // Coming back inside drops the object, so the next exit starts with a new one and nothing
        // carries over. Having no player counts as being inside.
        outOfArea_.reset();
        return;
    }
    if (!outOfArea_) outOfArea_ = std::make_shared<OutOfArea>();
    // The mission fails once the object's Update returns true, not at the moment the player
    // crosses the edge.
    if (outOfArea_->Update()) GameInfo::GetInstance().missionFailed = 1;
}

void MapBase::UpdateObjects() {
    for (auto it = objects_.begin(); it != objects_.end();) {
        // Tested before the update, so an object that clears kActive during its own Update stays
        // in the list until the next call.
        if ((*it)->flags & MapObjectFlag::kActive) {
            (*it)->Update();
            ++it;
        } else {
            // erase returns the object after the removed one, so the iterator must not be advanced
            // here as well.
            it = objects_.erase(it);
        }
    }
}

void MapBase::DrawBackdrop(bool afterFront) {
    ToonShader& toon = ToonShader::GetInstance();
    toon.SetFloat("RefPower", 0.0f);
    toon.SetMatrix("mW", groundMatrix_);
    plat::Device* device = GraphicsManager::GetInstance().GetDevice();
    // Without a device there is no render state to change, and the ground takes the plain path.
    if (afterFront && device) {
        // The depth test passes equal depths; drawn last, the ground must not win them.
        const std::uint32_t depthFunc = device->GetRenderState(plat::RenderState::DepthFunc);
        device->SetRenderState(plat::RenderState::DepthFunc, static_cast<std::uint32_t>(plat::CompareFunc::Less));
        toon.DrawMesh(groundMesh_);
        // Put back before the sky, which is drawn with the comparison that was set on entry.
        device->SetRenderState(plat::RenderState::DepthFunc, depthFunc);
    } else {
        toon.DrawMesh(groundMesh_);
    }
    toon.SetMatrix("mW", skyMatrix_);
    toon.DrawMesh(skyMesh_);
}

// backdropDeferred_ makes Draw leave out the ground and sky, which then follow `front`, where
// pixels already covered can fail the depth test. With backdropLast false, Draw puts them first
// itself. The flag is cleared at the end, so that a direct call of Draw includes the backdrop.
void MapBase::DrawMainPass(const std::function<void()>& front, bool backdropLast) {
    backdropDeferred_ = backdropLast;
    Draw();
    if (front) front();
    if (backdropLast) DrawBackdrop(true);
    backdropDeferred_ = false;
}

void MapBase::Draw() {
    // DrawBackdrop sets this value too, but the objects must get it even when the backdrop is
    // deferred.
    ToonShader::GetInstance().SetFloat("RefPower", 0.0f);
    if (!backdropDeferred_) DrawBackdrop(false);
    for (const std::shared_ptr<MapObjectBase>& object : objects_) object->Draw();
    if (outOfArea_) outOfArea_->Draw();
}

// The ground and the objects go into the shadow map; the sky and the out-of-area display do not.
void MapBase::DrawShadow() {
    ShadowMap& shadow = ShadowMap::GetInstance();
    shadow.SetMatrix("mW", groundMatrix_);
    shadow.DrawMesh(groundMesh_);
    for (const std::shared_ptr<MapObjectBase>& object : objects_) object->DrawShadow();
}

// `at` throws std::out_of_range for an index past the end. UpdateObjects closes the gap when it
// erases an object, so an index may mean another object after its next run.
Object& MapBase::GetObject(std::size_t index) const { return *objects_.at(index); }

std::uint8_t MapBase::GetObjectFlags(std::size_t index) const { return objects_.at(index)->flags; }

Mesh* MapBase::GetObjectDrawMesh(std::size_t index) const { return objects_.at(index)->GetDrawMesh(); }

void MapBase::OnObjectHit(std::size_t index, const std::string& tag, float power, const plat::Vec3& point,
                          const plat::Vec3& direction, int face) {
    // The object receives the addresses of the caller's values, so one that needs the point later
    // has to copy it, as GasTank does for its holes.
    objects_.at(index)->OnHit(tag, power, &point, &direction, face);
}

void MapBase::LoadMapData(std::string path) {
    using Handler = void (MapBase::*)(std::vector<std::string>);
    static const std::map<std::string, Handler> handlers{
        {"ground", &MapBase::LoadGround},
        {"coll", &MapBase::LoadColl},
        {"object", &MapBase::LoadObjects},
        {"boundary", &MapBase::LoadBoundary},
    };
    // The handlers take only the fields and find the path for their warnings here.
    mapDataPath_ = path;
    // Cleared so that the check for missing entries judges this file alone.
    mapDataKeys_.clear();
    bool any = false;
    // Entries are handled in file order. A ground entry therefore has to stand before the object
    // entry, whose objects are set on the ground as they are made.
    const bool opened =
        ForEachRow(path, ":", [&](const std::string& entry, const std::vector<std::string>& fields, int line) {
            any = true;
            const auto found = handlers.find(fields[0]);
            if (found == handlers.end()) {
                WarnOfData("map", path, line, "\"%s\" is not a map data entry: ignored", Printable(entry).c_str());
                return;
            }
            mapDataKeys_.insert(found->first);
            // Has to be set before the handler runs, which reads it for its warnings.
            mapDataLine_ = line;
            (this->*found->second)(fields);
        });
    mapDataLine_ = 0;
    // A file that cannot be opened has already been warned of by ForEachRow.
    if (opened && !any) WarnOfData("map", path, 0, "has no entries: the map has no ground, objects or boundary");
}

void MapBase::LoadGround(std::vector<std::string> fields) {
    if (fields.size() < 2) {
        WarnOfData("map", mapDataPath_, mapDataLine_, "a ground entry without a mesh path: the ground stays as it was");
        return;
    }
    // A mesh that does not load replaces the former ground with null, whereas an entry without a
    // path leaves it alone.
    groundMesh_ = ResourceManager::GetInstance().GetMesh(fields[1]);
    if (!groundMesh_) {
        WarnOfData("map", mapDataPath_, mapDataLine_, "the ground mesh %s does not load: the map has no ground",
                   Printable(fields[1]).c_str());
    }
}

void MapBase::LoadColl(std::vector<std::string> fields) {
    if (fields.size() < 2) {
        WarnOfData("map", mapDataPath_, mapDataLine_,
                   "a coll entry without a mesh path: the collision mesh stays as it was");
        return;
    }
    collisionMesh_ = ResourceManager::GetInstance().GetMesh(fields[1]);
    if (!collisionMesh_) {
        WarnOfData("map", mapDataPath_, mapDataLine_,
                   "the collision mesh %s does not load: the camera's ray tests have no mesh",
                   Printable(fields[1]).c_str());
    }
}

void MapBase::LoadObjects(std::vector<std::string> fields) {
    // Cleared before anything can fail: a second object entry replaces the objects of the first,
    // and an unusable one leaves none.
    objects_.clear();
    if (fields.size() < 2) {
        WarnOfData("map", mapDataPath_, mapDataLine_, "an object entry without a file: the map has no objects");
        return;
    }
    const std::string& path = fields[1];
    // CreateObject uses the ground mesh as it is at that moment; a ground entry read later does
    // not move objects already placed.
    if (!groundMesh_) {
        WarnOfData("map", path, 0, "the objects are read while the map has no ground: they stand at height 0");
    }
    std::size_t rows = 0;
    const bool opened = ForEachRow(path, ",", [&](const std::string&, const std::vector<std::string>& row, int line) {
        if (IsComment(row)) return;
        // Counts rows, not objects made: a row of an unknown kind counts too and has a warning of
        // its own.
        ++rows;
        CreateObject(row, path, line);
    });
    // ForEachRow has already named the object file; this warning names the map data line that
    // asked for it.
    if (!opened) {
        WarnOfData("map", mapDataPath_, mapDataLine_, "the object file %s cannot be opened: the map has no objects",
                   Printable(path).c_str());
    } else if (rows == 0) {
        WarnOfData("map", path, 0, "has no object rows: the map has no objects");
    }
}

void MapBase::LoadBoundary(std::vector<std::string> fields) {
    const std::string& path = mapDataPath_;
    const int line = mapDataLine_;
    std::vector<std::string> nameValue;
    // Field 0 is the key itself.
    for (std::size_t i = 1; i < fields.size(); ++i) {
        // From "boundary:dis=300:max=20", field 1 gives "dis" and "300", and field 2 gives "max"
        // and "20".
        SplitString(nameValue, fields[i], "=");
        // SplitString drops empty parts, so "dis=" has one part and ends up here, like a plain
        // word.
        if (nameValue.size() < 2) {
            WarnOfData("map", path, line, "boundary field \"%s\" is not name=value: ignored",
                       Printable(fields[i]).c_str());
            continue;
        }
        const std::string value = Printable(nameValue[1]);
        // Names other than "dis" and "max" are passed over without a warning.
        if (nameValue[0] == "dis") {
            // Can read straight into the member, because ReadDecimal leaves its target untouched
            // on failure.
            if (!ReadDecimal(nameValue[1], areaHalfSize_)) {
                WarnOfData("map", path, line, "boundary dis=%s is not a decimal number: the area stays %g",
                           value.c_str(), static_cast<double>(areaHalfSize_));
            }
        } else if (nameValue[0] == "max") {
            const std::optional<std::int32_t> count = ReadInteger(nameValue[1]);
            if (!count) {
                WarnOfData("map", path, line, "boundary max=%s is not a 32-bit count: the posts stay %d", value.c_str(),
                           segmentsPerSide_);
                continue;
            }
            // A count out of range is brought to the nearest limit instead of being refused: -5
            // gives 0, and so no posts and no wall.
            segmentsPerSide_ = std::clamp(*count, 0, kMaxSegmentsPerSide);
            if (segmentsPerSide_ != *count) {
                WarnOfData("map", path, line, "boundary max=%s is out of 0..%d: %d posts per side", value.c_str(),
                           kMaxSegmentsPerSide, segmentsPerSide_);
            }
        }
    }
}

namespace {

using ObjectColumn = std::function<bool(MapObjectBase&, const std::string&)>;

// A column that holds a float: false, with the value left as it was, when the field is not a number.
ObjectColumn NumberColumn(float& (*value)(MapObjectBase&)) {
    // `value` returns a reference into the object being filled, so this one reader serves each
    // plain number column.
    return [value](MapObjectBase& o, const std::string& f) { return ReadDecimal(f, value(o)); };
}

// One handler per column of an object row, in column order; each says whether it could use its field.
const std::array<ObjectColumn, kObjectColumns>& ObjectColumns() {
    // Built on the first call and shared by later ones; the handlers work on the object passed to
    // them and keep nothing between rows.
    static const std::array<ObjectColumn, kObjectColumns> columns = {
        [](MapObjectBase&, const std::string&) { return true; },  // the kind, already used
        [](MapObjectBase& o, const std::string& key) {
            // One key serves both the drawn mesh and the collision mesh.
            o.LoadMesh(key);
            o.LoadCollMesh(key);
            return true;
        },
        NumberColumn([](MapObjectBase& o) -> float& { return o.position.x; }),
        NumberColumn([](MapObjectBase& o) -> float& { return o.position.z; }),
        [](MapObjectBase& o, const std::string& f) {
            // The word "random" gives a whole number of degrees below 360, drawn anew each time
            // the row is read.
            if (f != "random") return ReadDecimal(f, o.rotation.y);
            o.rotation.y = static_cast<float>(plat::Random() % 360);
            return true;
        },
        NumberColumn([](MapObjectBase& o) -> float& { return o.groundOffset; }),
        [](MapObjectBase& o, const std::string& f) {
            // Starts from the present radius, so that the setter gives the object its own value
            // back when the field is not a number.
            float radius = o.GetCollisionRadius();
            const bool read = ReadDecimal(f, radius);
            o.SetCollisionRadius(radius);
            return read;
        },
        [](MapObjectBase& o, const std::string& f) {
            float radius = o.GetSphereRadius();
            const bool read = ReadDecimal(f, radius);
            o.SetSphereRadius(radius);
            return read;
        },
        [](MapObjectBase& o, const std::string& f) {
            o.name = f;
            return true;
        },
        [](MapObjectBase& o, const std::string& f) {
            o.SetMaterial(f);
            return true;
        },
    };
    return columns;
}

constexpr const char* kObjectColumnNames[kObjectColumns] = {
    "kind", "mesh key", "x", "z", "rotation", "ground offset", "push radius", "hit radius", "name", "material"};

}  // namespace

void MapBase::CreateObject(std::vector<std::string> fields, const std::string& file, int line) {
    if (fields.empty()) return;
    const std::shared_ptr<MapObjectBase> object = CreateMapObject(fields[0]);
    if (!object) {
        // The key joins the file and the kind, so an unknown kind is warned of once per file
        // however many rows use it.
        WarnOfDataOnce("map", file + " no object kind " + fields[0], file, line,
                       "objects of kind \"%s\" are not made: their rows are skipped", Printable(fields[0]).c_str());
        return;
    }
    // Columns after the last are ignored; a row that stops early leaves the rest as the object was made.
    if (fields.size() < kObjectColumns) {
        // The number of fields is also the index of the first missing column: a row of 4 fields
        // names column 4, the rotation.
        WarnOfData("map", file, line,
                   "an object row of %zu of its %zu columns: the %s and later keep the object's own values",
                   fields.size(), kObjectColumns, kObjectColumnNames[fields.size()]);
    }
    // Columns go by position after empty fields are dropped: in "drum,key,,5" the 5 is taken as x,
    // not z.
    for (std::size_t i = 0; i < fields.size() && i < kObjectColumns; ++i) {
        if (!ObjectColumns()[i](*object, fields[i])) {
            WarnOfData("map", file, line, "the %s \"%s\" is not a number: it keeps its value", kObjectColumnNames[i],
                       Printable(fields[i]).c_str());
        }
    }
    // Follows the columns, because x and z decide which point of the ground the object stands on.
    object->SetOnGround(groundMesh_ ? groundMesh_->mesh.get() : nullptr);
    objects_.push_back(object);
}

void MapBase::WarnIfOutsidePlayArea(const std::vector<std::string>& fields, std::size_t xColumn,
                                    const std::string& file, int line, const char* what) const {
    // A half-size of 0 means that no area is known, so there is nothing to compare with.
    if (areaHalfSize_ <= 0.0f || fields.size() <= xColumn) return;
    // For this check, a coordinate that is missing or not a number counts as 0, the centre.
    float x = 0.0f, z = 0.0f;
    ReadDecimal(fields[xColumn], x);
    if (fields.size() > xColumn + 1) ReadDecimal(fields[xColumn + 1], z);
    if (IsInPlayArea({x, 0.0f, z})) return;
    WarnOfData("map", file, line,
               "the %s at x %g, z %g stands outside the play area (x and z within %g of the centre): it is kept "
               "there, where the player cannot stay to reach it",
               what, static_cast<double>(x), static_cast<double>(z), static_cast<double>(areaHalfSize_));
}

void MapBase::LoadPlayerData(std::string path) {
    playerDataPath_ = path;
    bool found = false;
    const bool opened =
        ForEachRow(path, ",", [&](const std::string& entry, const std::vector<std::string>& fields, int line) {
            if (IsComment(fields)) return;
            // Each row replaces the one before, so the last row that is not a comment becomes the
            // start line.
            playerLine_ = entry;
            playerLineNumber_ = line;
            found = true;
        });
    if (opened && !found) {
        WarnOfData("map", path, 0,
                   "has no player start line: the player starts where it was made, without a control state");
    }
    if (found) {
        std::vector<std::string> fields;
        // The callback's fields are gone by now, so the kept line is split again. Its x is column
        // 0, whereas an enemy row has its type there and x in column 1.
        SplitString(fields, playerLine_, ",");
        WarnIfOutsidePlayArea(fields, 0, path, playerLineNumber_, "player start");
    }
}

// A row of an unknown type is kept, since it still takes its turn in the release count, but it makes nothing:
// it is warned of here, where the file and line are known.
void MapBase::LoadEnemyData(std::string path) {
    enemyDataPath_ = path;
    // Rows are added behind those already waiting, so the old count is needed to tell whether this
    // file brought any.
    const std::size_t before = enemyLines_.size();
    const bool opened =
        ForEachRow(path, ",", [&](const std::string& entry, const std::vector<std::string>& fields, int line) {
            if (IsComment(fields)) return;
            if (!EnemyManager::IsEnemyType(fields[0])) {
                WarnOfData("map", path, line, "\"%s\" is no enemy type: the row makes no enemy",
                           Printable(fields[0]).c_str());
            } else {
                if (fields.size() < EnemyManager::kLineFields) {
                    WarnOfData("map", path, line,
                               "%zu of an enemy row's %zu fields: the enemy keeps its own values for the rest",
                               fields.size(), EnemyManager::kLineFields);
                }
                WarnIfOutsidePlayArea(fields, 1, path, line, "enemy");
            }
            // Kept as unsplit text with its line number, since HandOutRows passes both on when the
            // row's turn comes.
            enemyLines_.push_back({entry, line});
        });
    if (opened && enemyLines_.size() == before) {
        WarnOfData("map", path, 0, "has no enemy rows: the stage hands out no enemies");
    }
}

// Copies the rows still waiting; those handed out are no longer among them, and changing the
// result does not change the queue.
std::vector<std::string> MapBase::GetEnemyLines() const {
    std::vector<std::string> lines;
    for (const DataEntry& row : enemyLines_) lines.push_back(row.text);
    return lines;
}
