/*
 * Fills a vehicle's fields from a text file of entries. ReadVehicleData gets the entries and hands
 * them to one VehicleDataReader, whose Apply picks a method by key; that method writes through the
 * pointers in VehicleDataFields and notes what it set. After the last entry the notes are compared
 * with the fields the vehicle offers, so ReportProblems must follow Read. The three format
 * functions hold the words each vehicle's file may use.
 */
#include "combat/vehicles/VehicleData.h"

#include "engine/resource/ResourceManager.h"
#include "engine/util/DataFile.h"
#include "engine/util/SplitString.h"

#include <optional>
#include <set>
#include <type_traits>

namespace {

constexpr const char* kTag = "combat";
// One pass over one file: applies the entries to the fields and remembers what it ignored and what it set, so
// that a bad file can be named with what is wrong with it.
class VehicleDataReader {
public:
    VehicleDataReader(const std::string& path, const VehicleDataFields& fields) : path_(path), fields_(fields) {}

    void Read(const std::vector<DataEntry>& entries) {
        for (const DataEntry& entry : entries) {
            // Set before Apply, because LoadAsset names this line in its own warnings.
            line_ = entry.line;
            if (!Apply(entry.text)) {
                // The key holds file, line and text, so two bad entries are logged separately,
                // while reading the same file again stays quiet.
                WarnOfDataOnce(kTag, "vehicledata-ignored:" + path_ + ":" + std::to_string(line_) + ":" + entry.text,
                               path_, line_, "ignored \"%s\"", Printable(entry.text).c_str());
            }
        }
    }

    void ReportProblems() const {
        const std::string unset = UnsetFields();
        if (!unset.empty()) {
            WarnOfDataOnce(kTag, "vehicledata-unset:" + path_, path_, 0,
                           "sets no %s: those keep the vehicle's construction values", unset.c_str());
        }
    }

private:
    // True when the entry set a field.
    bool Apply(const std::string& entry) {
        SplitString(split_, entry, ":");
        // "mesh:body=a:b" splits into three fields and the value is just "body=a", so a path
        // cannot hold a colon.
        if (split_.size() < 2) return false;
        const std::string& key = split_[0];
        const std::string value = split_[1];
        if (key == "mesh") return ApplyMesh(value);
        if (key == "tex") return ApplyTexture(value);
        if (key == "offset") return ApplyOffset(value);
        if (key == "height") return ApplyNumber("height", value, fields_.height);
        if (key == "collradius") return ApplyNumber("collradius", value, fields_.collisionRadius);
        if (key == "sphereradius") return ApplyNumber("sphereradius", value, fields_.sphereRadius);
        return false;
    }

    bool ApplyMesh(const std::string& value) {
        if (!fields_.meshWords || !fields_.meshes) return false;
        std::vector<std::string> parts;
        SplitString(parts, value, "=");
        if (parts.size() < 2) return false;
        // The mesh is fetched before the word is looked up: an unknown word still loads its mesh (into the body).
        Mesh* mesh = LoadAsset<Mesh>(parts[1], "mesh");
        const auto word = fields_.meshWords->find(parts[0]);
        const std::size_t slot = word == fields_.meshWords->end() ? 0 : word->second;
        if (slot >= fields_.meshes->size()) return false;
        (*fields_.meshes)[slot] = mesh;
        // Counted as set even when the mesh is null: LoadAsset has already warned, and UnsetFields
        // should not name the slot a second time. An unknown word marks slot 0.
        setMeshSlots_.insert(slot);
        return true;
    }

    bool ApplyTexture(const std::string& value) {
        std::vector<std::string> parts;
        SplitString(parts, value, "=");
        if (parts.size() < 2) return false;
        const auto field = fields_.textures.find(parts[0]);
        if (field == fields_.textures.end()) return false;
        *field->second = LoadAsset<Texture>(parts[1], "texture");
        // The kind is part of the noted name, so that a texture and an offset of the same name are
        // not taken for each other.
        set_.insert("tex " + parts[0]);
        return true;
    }

    bool ApplyOffset(const std::string& value) {
        std::vector<std::string> parts, numbers;
        SplitString(parts, value, "=");
        if (parts.size() < 2) return false;
        const auto field = fields_.offsets.find(parts[0]);
        if (field == fields_.offsets.end()) return false;
        SplitString(numbers, parts[1], ",");
        if (numbers.size() < 3) return false;
        // Read into a local first, so "1,2,x" leaves the old offset whole instead of changing its
        // x and y.
        plat::Vec3 offset;
        if (!ReadDecimal(numbers[0], offset.x) || !ReadDecimal(numbers[1], offset.y) ||
            !ReadDecimal(numbers[2], offset.z)) {
            return false;
        }
        *field->second = offset;
        set_.insert("offset " + parts[0]);
        return true;
    }

    bool ApplyNumber(const char* key, const std::string& value, float* field) {
        // Reads straight into the field, so it relies on ReadDecimal leaving it alone on failure;
        // a null field means the vehicle has no such size, and the entry is ignored.
        if (!field || !ReadDecimal(value, *field)) return false;
        set_.insert(key);
        return true;
    }

    // The mesh or texture of `path` from the resource cache, null when it does not load. A path holding a NUL
    // byte names no file (the part before it might name another one): it is refused.
    template <typename Asset>
    Asset* LoadAsset(const std::string& path, const char* kind) const {
        Asset* asset = nullptr;
        if (path.find('\0') != std::string::npos) {
            WarnOfDataOnce(kTag, "vehicledata-nul:" + path_ + ":" + std::to_string(line_), path_, line_,
                           "the %s path \"%s\" holds a NUL byte: no %s is loaded from it", kind,
                           Printable(path).c_str(), kind);
            return asset;
        }
        // Only the branch for the asset's type is compiled; a plain if would also have to assign a
        // Texture* to a Mesh*.
        if constexpr (std::is_same_v<Asset, Mesh>) {
            asset = ResourceManager::GetInstance().GetMesh(path);
        } else {
            asset = ResourceManager::GetInstance().GetTexture(path);
        }
        if (!asset) {
            WarnOfDataOnce(kTag, "vehicledata-load:" + path_ + ":" + std::to_string(line_), path_, line_,
                           "the %s %s does not load: its field is empty", kind, Printable(path).c_str());
        }
        return asset;
    }

    // The vehicle's fields that no entry set, as "mesh coll, offset tire3, height".
    std::string UnsetFields() const {
        std::string unset;
        const auto add = [&unset](const std::string& name) { unset += (unset.empty() ? "" : ", ") + name; };
        if (fields_.meshWords) {
            // Asks by slot, not by word, so words sharing a slot count as set together. With slots
            // 0 to 5 set on a tank, the result starts with "mesh coll".
            for (const auto& [word, slot] : *fields_.meshWords) {
                if (!setMeshSlots_.count(slot)) add("mesh " + word);
            }
        }
        for (const auto& entry : fields_.textures) {
            if (!set_.count("tex " + entry.first)) add("tex " + entry.first);
        }
        for (const auto& entry : fields_.offsets) {
            if (!set_.count("offset " + entry.first)) add("offset " + entry.first);
        }
        const std::pair<const char*, float*> numbers[] = {{"height", fields_.height},
                                                          {"collradius", fields_.collisionRadius},
                                                          {"sphereradius", fields_.sphereRadius}};
        for (const auto& [key, field] : numbers) {
            // A null pointer is a size the vehicle does not have, so it is not reported as unset.
            if (field && !set_.count(key)) add(key);
        }
        return unset;
    }

    // References only: the caller's path and fields must outlive the reader, as they do in
    // ReadVehicleData, where it is a local.
    const std::string& path_;
    const VehicleDataFields& fields_;
    std::vector<std::string> split_;
    int line_ = 0;  // of the entry being applied
    std::set<std::size_t> setMeshSlots_;
    std::set<std::string> set_;
};

}  // namespace

const VehicleDataFormat& JeepDataFormat() {
    // A function-local static is built once, even when threads call together, and lives until the
    // program ends, so callers may keep pointers into it.
    static const VehicleDataFormat format{
        {{"body", 0}, {"tire", 1}, {"turretxy", 2}, {"turretz", 3}, {"breaktire", 4}, {"break", 5}, {"coll", 6}},
        {"muzzleflash", "alignment"},
        {"tire0", "tire1", "tire2", "tire3", "turretxy", "turretz"}};
    return format;
}

const VehicleDataFormat& PlaneDataFormat() {
    static const VehicleDataFormat format{
        {{"body", 0}, {"pro", 1}, {"coll", 2}}, {}, {"pro01", "pro02", "pro03", "pro04"}};
    return format;
}

const VehicleDataFormat& TankDataFormat() {
    // The slots must match TankBase's MeshIndex, since LoadData passes this table together with
    // the tank's mesh vector. The texture and offset names must match the maps made there, because
    // the reader looks names up in those maps.
    static const VehicleDataFormat format{{{"body", 0},
                                           {"caterpillar", 1},
                                           {"barrett", 2},
                                           {"turret", 3},
                                           {"breakbody", 4},
                                           {"breakbarrett", 5},
                                           {"coll", 6}},
                                          {"muzzleflash"},
                                          {"barrett", "turret"}};
    return format;
}

void ReadVehicleData(const std::string& path, const VehicleDataFields& fields) {
    std::string why;
    const std::optional<std::vector<DataEntry>> entries = ReadDataEntries(path, &why);
    // No value means the file could not be opened; a file that opens but yields no entries goes
    // on, and ReportProblems then names every field the vehicle offers.
    if (!entries) {
        WarnOfDataOnce(kTag, "vehicledata-open:" + path, path, 0,
                       "cannot open it (%s): the vehicle keeps its construction values", why.c_str());
        return;
    }
    VehicleDataReader reader(path, fields);
    reader.Read(*entries);
    reader.ReportProblems();
}
