// Test scenes "showroom_vehicles" and "showroom_objects": the generated vehicles, assembled by the offsets of
// their data files, and the map objects, standing on the title ground under the sky and drawn through the
// game's toon shader, shadow map and post pass, so that a person can judge the content as the game shows it
// (the mesh contact sheet shoots both).
#include "ScenarioRegistry.h"
#include "ToonStage.h"
#include "combat/vehicles/VehicleData.h"
#include "engine/graphics/Light.h"
#include "engine/resource/ResourceManager.h"
#include "engine/shading/ToonShader.h"
#include "platform/math/Matrix.h"

#include <map>
#include <string>
#include <vector>

namespace scenario {

namespace {

// Radians per degree, rounded: 180 degrees gives 3.14154, close enough to pi for placing models.
constexpr float kDegrees = 0.017453f;

// A vehicle's fields as the game reads them from its data file: what the file does not give stays null or zero
// (a null mesh is not drawn), so a missing or broken file shows an incomplete vehicle and a warning.
struct VehicleFile {
    // Points at the caller's format without owning it, so the format has to outlive this struct;
    // Part reads it on each call.
    const VehicleDataFormat* format = nullptr;
    // One slot per mesh word of the format, at the index the format gives that word.
    std::vector<Mesh*> meshes;
    std::map<std::string, Texture*> textures;
    std::map<std::string, plat::Vec3> offsets;
    float height = 0.0f;
    float collisionRadius = 0.0f;
    float sphereRadius = 0.0f;

    // A word the format does not know throws std::out_of_range; a known word whose mesh was not
    // read gives null.
    Mesh* Part(const std::string& word) const { return meshes[format->meshWords.at(word)]; }
    // Unlike Part, an unknown name does not throw: it gives the default vector, the same as an
    // offset the file left out.
    plat::Vec3 Offset(const std::string& name) const {
        const auto found = offsets.find(name);
        return found == offsets.end() ? plat::Vec3{} : found->second;
    }
};

// Wires the addresses of the result's members into `fields` and lets ReadVehicleData write through
// them. Those pointers refer to the local `file` and are not used after that call, so returning
// the struct by value is fine.
VehicleFile ReadVehicleFile(const std::string& path, const VehicleDataFormat& format) {
    VehicleFile file;
    file.format = &format;
    file.meshes.assign(format.meshWords.size(), nullptr);
    VehicleDataFields fields;
    fields.meshWords = &format.meshWords;
    fields.meshes = &file.meshes;
    // operator[] creates the entry as null, and std::map never moves its entries, so addresses
    // taken earlier stay valid while further names are added. The offsets below rely on the same.
    for (const std::string& name : format.textureNames) fields.textures[name] = &file.textures[name];
    for (const std::string& name : format.offsetNames) fields.offsets[name] = &file.offsets[name];
    fields.height = &file.height;
    fields.collisionRadius = &file.collisionRadius;
    fields.sphereRadius = &file.sphereRadius;
    ReadVehicleData(path, fields);
    return file;
}

// Turns the model about its own origin first and then moves it, so x, y, z is where that origin
// ends up whatever the heading. In the reverse order, a model at (0, 0, 34) turned by 90 degrees
// would swing round the world origin onto the x axis.
plat::Matrix Place(float x, float y, float z, float headingDegrees) {
    return plat::MatrixRotationY(headingDegrees * kDegrees) * plat::MatrixTranslation(x, y, z);
}

// Common base of both showrooms: it prepares light, shader, ground, sky and camera, and the
// derived constructors then only Add parts. The parts are placed once and stay still; each frame
// just refreshes the light and draws the stage.
class ShowroomScene : public Child {
public:
    ShowroomScene(plat::Vec3 eye, plat::Vec3 lookAt) {
        SetUpPlayLightAndShader();
        stage_.ground = Get("data/map/terrain/title.x");
        stage_.sky = Get("data/map/sky.x");
        // The sky is centred on the point looked at, not on the eye.
        stage_.skyWorld = plat::MatrixTranslation(lookAt);
        stage_.eye = eye;
        stage_.lookAt = lookAt;
    }
    ~ShowroomScene() override {
        ToonShader::GetInstance().Release();
        ResourceManager::GetInstance().Clear();
    }

    SceneBase* Update(Child**) override {
        // No point lights are added between the clear and the set, so none left by an earlier
        // scene can light this one.
        ToonShader::GetInstance().ClearPointLights();
        Light::GetInstance().Apply();
        ToonShader::GetInstance().SetPointLights();
        return this;
    }
    void Draw() override { stage_.Draw(); }
    void Finalize() override {}

protected:
    static Mesh* Get(const std::string& path) { return ResourceManager::GetInstance().GetMesh(path); }
    void Add(Mesh* mesh, const plat::Matrix& world, float refPower = 0.0f) {
        stage_.parts.push_back({mesh, world, refPower});
    }
    void Add(const std::string& path, const plat::Matrix& world, float refPower = 0.0f) {
        Add(Get(path), world, refPower);
    }

    ToonStage stage_;
};

class VehicleShowroom : public ShowroomScene {
public:
    // Only mesh pointers and finished matrices go to the stage, so the three VehicleFile locals
    // can end with the constructor.
    VehicleShowroom() : ShowroomScene({-6.0f, 9.0f, -24.0f}, {0.0f, 2.0f, 10.0f}) {
        const VehicleFile jeep = ReadVehicleFile(kJeepDataPath, JeepDataFormat());
        const VehicleFile tank = ReadVehicleFile(kTankDataPath, TankDataFormat());
        const VehicleFile plane = ReadVehicleFile(kPlaneDataPath, PlaneDataFormat());
        AddJeep(jeep, Place(-9.0f, 0.93f, -2.0f, 205.0f), false);
        AddJeep(jeep, Place(-17.0f, 0.5f, 14.0f, 120.0f), true);
        AddTank(tank, Place(3.0f, 2.6f, 4.0f, 215.0f), false);
        AddTank(tank, Place(19.0f, 2.6f, 18.0f, 250.0f), true);
        const plat::Matrix body = Place(0.0f, 2.6f, 34.0f, 160.0f);
        Add(plane.Part("body"), body, 0.1f);
        for (const char* pro : {"pro01", "pro02", "pro03", "pro04"}) {
            // One propeller mesh is added four times. Each offset is in the body's space, so
            // multiplying by `body` last makes it follow the plane's heading of 160 degrees.
            Add(plane.Part("pro"), plat::MatrixTranslation(plane.Offset(pro)) * body, 0.1f);
        }
    }

private:
    // A whole jeep adds seven parts, a wreck five: the wreck swaps in the broken body and tyres at
    // the same offsets and has no turret.
    void AddJeep(const VehicleFile& d, const plat::Matrix& body, bool wreck) {
        Add(d.Part(wreck ? "break" : "body"), body, 0.15f);
        for (const char* tire : {"tire0", "tire1", "tire2", "tire3"}) {
            Add(d.Part(wreck ? "breaktire" : "tire"), plat::MatrixTranslation(d.Offset(tire)) * body);
        }
        if (wreck) return;
        // Read left to right: tilt, turn, move to the mount, then follow the body. Tilting before
        // turning keeps the tilt along the turret's own direction. For the jeep at 205 degrees the
        // turret ends up heading 205 - 25 = 180.
        const plat::Matrix turret = plat::MatrixRotationX(-8.0f * kDegrees) * plat::MatrixRotationY(-25.0f * kDegrees) *
            plat::MatrixTranslation(d.Offset("turretxy")) * body;
        Add(d.Part("turretxy"), turret, 0.15f);
        // Built on `turret` rather than `body`, so its offset is measured from the turretxy part
        // and it takes over that part's tilt and turn.
        Add(d.Part("turretz"), plat::MatrixTranslation(d.Offset("turretz")) * turret, 0.15f);
    }

    void AddTank(const VehicleFile& d, const plat::Matrix& body, bool wreck) {
        // Computed before the wreck check because both forms use it: the broken barrett sits at
        // the same mount and angle as the whole one. On the tank at 215 degrees it heads 215 + 25
        // = 240.
        const plat::Matrix turret =
            plat::MatrixRotationY(25.0f * kDegrees) * plat::MatrixTranslation(d.Offset("barrett")) * body;
        if (wreck) {
            Add(d.Part("breakbody"), body);
            Add(d.Part("breakbarrett"), turret);
            return;
        }
        Add(d.Part("body"), body, 0.2f);
        Add(d.Part("caterpillar"), body, 0.2f);
        Add(d.Part("barrett"), turret, 0.2f);
        // Tilted about its own origin before being moved to its mount, then carried by the
        // barrett's matrix, so it turns with the barrett while the barrett itself stays level.
        Add(d.Part("turret"),
            plat::MatrixRotationX(-6.0f * kDegrees) * plat::MatrixTranslation(d.Offset("turret")) * turret, 0.2f);
    }
};

class ObjectShowroom : public ShowroomScene {
public:
    // The camera looks toward +z from z = -32, so a larger z stands farther back: drums and
    // sandbags in front, then the gate wings at 36, the wall at 46 and the hangar at 72.
    ObjectShowroom() : ShowroomScene({0.0f, 15.0f, -32.0f}, {0.0f, 4.0f, 14.0f}) {
        const std::string dir = "data/map/object/";
        Add(dir + "watchtower/all.x", Place(-15.0f, 0.0f, 10.0f, 0.0f));
        Add(dir + "watchtower/break01.x", Place(-24.0f, 0.0f, -6.0f, 0.0f));
        Add(dir + "GasTank.x", Place(9.0f, 0.0f, 14.0f, 20.0f));
        Add(dir + "GasTank_break.x", Place(24.0f, 0.0f, 30.0f, -30.0f));
        // The list takes its element type from the first point, which is why only that one spells
        // out plat::Vec3.
        for (const plat::Vec3& p : {plat::Vec3{-3.0f, 0.0f, -3.0f}, {-1.2f, 0.0f, -4.6f}, {0.4f, 0.0f, -2.8f}}) {
            Add(dir + "drum.x", Place(p.x, p.y, p.z, 30.0f));
        }
        Add(dir + "BreakDrum02.x", Place(3.5f, 0.0f, -6.0f, 0.0f));
        Add(dir + "gate_wing.x", Place(-16.5f, 4.0f, 36.0f, 0.0f));
        Add(dir + "gate_wing.x", Place(16.5f, 4.0f, 36.0f, 0.0f));
        Add(dir + "wall80.x", Place(0.0f, 0.0f, 46.0f, 0.0f));
        Add(dir + "hangar.x", Place(0.0f, 0.0f, 72.0f, 180.0f));
        Add(dir + "crates.x", Place(14.0f, 0.0f, -2.0f, 15.0f));
        Add(dir + "sandbags.x", Place(-6.0f, 0.0f, -9.0f, 0.0f));
        Add(dir + "rock_big.x", Place(28.0f, 0.0f, 12.0f, 40.0f));
        Add(dir + "rock_small.x", Place(-28.0f, 0.0f, 2.0f, 0.0f));
        Add(dir + "palm.x", Place(-30.0f, 0.0f, 20.0f, 0.0f));
        Add(dir + "ruin01.x", Place(21.0f, 0.0f, 1.0f, 30.0f));
    }
};

// The scenes are built when the lambda is called, not at registration, because their constructors
// already load meshes and set up the shader.
const RegisterTestScene vehicleShowroom("showroom_vehicles", [] { return new VehicleShowroom(); });
const RegisterTestScene objectShowroom("showroom_objects", [] { return new ObjectShowroom(); });

}  // namespace

}  // namespace scenario
