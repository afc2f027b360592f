// The vehicle data reader: see the header.
#include "combat/VehicleData.h"

#include "combat/DecimalNumber.h"
#include "engine/resource/ResourceManager.h"
#include "engine/util/SplitString.h"
#include "platform/log/Log.h"
#include "platform/os/FileSystem.h"

#include <optional>
#include <set>
#include <sstream>

namespace {

constexpr const char* kTag = "combat";
// How many ignored entries a warning quotes; it counts the rest.
constexpr std::size_t kQuotedEntries = 4;

// The entry as it can stand in a log line: bytes outside printable ASCII as \xNN.
std::string Printable(const std::string& entry) {
    std::string out;
    for (const char c : entry) {
        // Plain char may be signed, so the cast comes first: a negative value would shift to a
        // negative index into kHex. Byte 0xE9, for instance, takes digits 14 and 9 and is written
        // as \xE9.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            static const char kHex[] = "0123456789ABCDEF";
            out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0x0F]};
        }
    }
    return out;
}

// One pass over one file: applies the entries to the fields and remembers what it ignored and what it set, so
// that a bad file can be named with what is wrong with it.
class VehicleDataReader {
public:
    // Only references to the path and the fields are kept, so both must outlive the reader.
    VehicleDataReader(const std::string& path, const VehicleDataFields& fields) : path_(path), fields_(fields) {}

    void Read(const std::string& text) {
        std::istringstream entries(text);
        // Extraction stops at any white space, line ends included, so a path containing a blank
        // falls apart into two entries. Entries are applied in file order, which is what lets a
        // later one overwrite an earlier one.
        for (std::string entry; entries >> entry;) {
            if (!Apply(entry)) ignored_.push_back(entry);
        }
    }

    // Meant to run after Read: the unset list is worked out from what Read recorded, so before it
    // every field the vehicle has would be listed.
    void ReportProblems() const {
        if (!ignored_.empty()) ReportIgnored();
        const std::string unset = UnsetFields();
        if (!unset.empty()) {
            plat::LogOnce(plat::LogLevel::Warning, kTag, "vehicledata-unset:" + path_,
                          "%s sets no %s: those keep the vehicle's construction values", path_.c_str(), unset.c_str());
        }
    }

private:
    // True when the entry set a field.
    bool Apply(const std::string& entry) {
        // "mesh:body=a.x" gives the key "mesh" and the value "body=a.x", while "height:" gives a
        // single field and is ignored. The key stays a reference into split_, so the Apply helpers
        // split into vectors of their own.
        SplitString(split_, entry, ":");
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
        // A vehicle without mesh slots rejects the entry, which then shows up among the ignored
        // ones.
        if (!fields_.meshWords || !fields_.meshes) return false;
        std::vector<std::string> parts;
        SplitString(parts, value, "=");
        if (parts.size() < 2) return false;
        // The mesh is fetched before the word is looked up: an unknown word still loads its mesh (into the body).
        Mesh* mesh = ResourceManager::GetInstance().GetMesh(parts[1]);
        const auto word = fields_.meshWords->find(parts[0]);
        const std::size_t slot = word == fields_.meshWords->end() ? 0 : word->second;
        // The slot vector must already have its full size here, since it is not grown; a slot past
        // its end rejects the entry.
        if (slot >= fields_.meshes->size()) return false;
        (*fields_.meshes)[slot] = mesh;
        // The slot is recorded, not the word, and also when the mesh came back null. A mesh that
        // failed to load is therefore not reported as unset, and an unknown word marks the body
        // slot as set.
        setMeshSlots_.insert(slot);
        return true;
    }

    bool ApplyTexture(const std::string& value) {
        std::vector<std::string> parts;
        SplitString(parts, value, "=");
        if (parts.size() < 2) return false;
        // Unlike for meshes, the name is looked up before anything is fetched, so an unknown name
        // loads no texture.
        const auto field = fields_.textures.find(parts[0]);
        if (field == fields_.textures.end()) return false;
        *field->second = ResourceManager::GetInstance().GetTexture(parts[1]);
        // The prefix keeps textures, offsets and plain numbers apart in the one set. UnsetFields
        // must build exactly the same strings, or a field that was set would be reported as
        // missing.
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
        // Empty fields are dropped, so "1,,3" yields two numbers and is rejected; numbers after
        // the third have no effect.
        if (numbers.size() < 3) return false;
        // The numbers are read into a local first, so "1,2,x" fails without leaving the vehicle a
        // half-changed offset.
        plat::Vec3 offset;
        if (!ReadLeadingDecimal(numbers[0], offset.x) || !ReadLeadingDecimal(numbers[1], offset.y) ||
            !ReadLeadingDecimal(numbers[2], offset.z)) {
            return false;
        }
        *field->second = offset;
        set_.insert("offset " + parts[0]);
        return true;
    }

    bool ApplyNumber(const char* key, const std::string& value, float* field) {
        // A null field means the vehicle has no such size, and the entry counts as ignored. The
        // number is read straight into the vehicle's field, which relies on a failed read leaving
        // it untouched.
        if (!field || !ReadLeadingDecimal(value, *field)) return false;
        set_.insert(key);
        return true;
    }

    void ReportIgnored() const {
        std::string quoted;
        for (std::size_t i = 0; i < ignored_.size() && i < kQuotedEntries; ++i) {
            // The first entry only opens a quote, later ones put a comma before it, giving "a",
            // "b".
            quoted += (i ? ", \"" : "\"") + Printable(ignored_[i]) + "\"";
        }
        // With six ignored entries, four are quoted and " and 2 more" follows.
        if (ignored_.size() > kQuotedEntries)
            quoted += " and " + std::to_string(ignored_.size() - kQuotedEntries) + " more";
        plat::LogOnce(plat::LogLevel::Warning, kTag, "vehicledata-ignored:" + path_, "%s: ignored %s", path_.c_str(),
                      quoted.c_str());
    }

    // The vehicle's fields that no entry set, as "mesh coll, offset tire3, height".
    std::string UnsetFields() const {
        std::string unset;
        const auto add = [&unset](const std::string& name) { unset += (unset.empty() ? "" : ", ") + name; };
        // Goes through the vehicle's own tables rather than the file, so a field that no entry
        // mentions is found too.
        if (fields_.meshWords) {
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
            // Sizes the vehicle does not have are null and are skipped, so they are not reported
            // as missing.
            if (field && !set_.count(key)) add(key);
        }
        return unset;
    }

    const std::string& path_;
    const VehicleDataFields& fields_;
    std::vector<std::string> split_;
    std::vector<std::string> ignored_;
    // Mesh slots filled by any entry, apart from set_ because several words can lead to the same
    // slot.
    std::set<std::size_t> setMeshSlots_;
    std::set<std::string> set_;
};

}  // namespace

const VehicleDataFormat& JeepDataFormat() {
    // Built on the first call, with concurrent first calls made to wait by the language, and kept
    // until the program ends, so callers may hold pointers into it.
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

// The slot numbers must agree with TankBase::MeshIndex: "barrett" fills slot 2, kTurretMesh, and
// "turret" fills slot 3, kBarrelMesh. Changing one side alone would put meshes on the wrong parts.
const VehicleDataFormat& TankDataFormat() {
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
    const std::optional<std::string> text = plat::ReadWholeFile(path);
    // Only a failed read ends here; an empty file goes on through the reader and is reported as
    // setting none of the fields.
    if (!text) {
        plat::LogOnce(plat::LogLevel::Warning, kTag, "vehicledata-open:" + path,
                      "cannot open %s: the vehicle keeps its construction values", path.c_str());
        return;
    }
    VehicleDataReader reader(path, fields);
    reader.Read(*text);
    reader.ReportProblems();
}
