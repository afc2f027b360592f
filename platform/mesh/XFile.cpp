// The .x parser: data objects over XTokenizer's tokens, then one MeshData assembled from every mesh part.
#include "platform/mesh/XFile.h"

#include "platform/math/Matrix.h"
#include "platform/mesh/XTokenizer.h"
#include "platform/os/FileSystem.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <functional>
#include <map>
#include <unordered_map>

namespace plat {
namespace {

// Frames nest a handful deep in real files; the limit keeps a hostile file from exhausting the stack.
constexpr int kMaxFrameNesting = 64;
// Marks a position in firstNormal_ that no corner has given a normal yet. A real normal index
// cannot equal it: ReadCount accepts counts up to 0xFFFFFFFF and ReadIndex accepts only indices
// below the count.
constexpr std::uint32_t kNoIndex = 0xFFFFFFFFu;

// One Mesh data object as the file gives it, before faces are split into triangles.
struct MeshPart {
    std::vector<Vec3> positions;
    // Starts with one 0 so that every face, the first included, has both a start and an end entry.
    // A triangle followed by a quad gives {0, 3, 7}.
    std::vector<std::uint32_t> faceStarts{0};  // face f has corners faceStarts[f] .. faceStarts[f + 1] - 1
    std::vector<std::uint32_t> corners;        // position index of each corner
    std::vector<Vec3> normals;
    // Runs parallel to corners: entry c belongs to the same face corner as corners[c].
    // ParseNormals enforces this by comparing face counts and face sizes with the mesh.
    std::vector<std::uint32_t> normalCorners;  // normal index of each corner; empty without MeshNormals
    std::vector<Vec2> uvs;                     // one per position; empty without MeshTextureCoords
    bool hasMaterialList = false;
    // Indexed by the file's polygons, not by the triangles they are split into later.
    std::vector<std::uint32_t> faceMaterials;  // as listed: may be shorter than the face count
    std::vector<MeshMaterial> materials;

    // The leading 0 in faceStarts makes the subtraction valid for a part without faces, which
    // gives 0.
    std::uint32_t FaceCount() const { return static_cast<std::uint32_t>(faceStarts.size() - 1); }
    std::uint32_t CornerCount(std::uint32_t face) const { return faceStarts[face + 1] - faceStarts[face]; }
};

// ASCII case is ignored for data object identifiers only. Material names are looked up in
// namedMaterials_ and must match exactly.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast matters because std::tolower is undefined for negative values other than EOF,
        // which a plain char can hold for bytes above 127.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool IsIdentity(const Matrix& m) { return m == MatrixIdentity(); }

// Applies one frame's own matrix in place. ParseFrame calls it once per enclosing frame, innermost
// first, so the matrices combine without being multiplied together. An identity frame returns
// early and leaves the normals at the length the file gave them.
void TransformPart(MeshPart& part, const Matrix& frame) {
    if (IsIdentity(frame)) {
        return;
    }
    // Normals follow the inverse transpose so that scaled frames keep them perpendicular to the surface.
    Matrix inverse;
    // With a scale of (2, 1, 1), the tangent (1, -1, 0) becomes (2, -1, 0) and the normal (1, 1,
    // 0) becomes (0.5, 1, 0) before normalizing; their dot product is still 0. A matrix without an
    // inverse, such as one that flattens an axis, falls back to the frame itself.
    const Matrix normalMatrix = MatrixInverse(frame, inverse) ? MatrixTranspose(inverse) : frame;
    for (Vec3& p : part.positions) {
        p = TransformCoord(p, frame);
    }
    for (Vec3& n : part.normals) {
        n = Normalize(TransformNormal(n, normalMatrix));
    }
}

// Recursive descent over one token stream. The Parse functions for data objects and SkipObject
// start just after the object's identifier and, on success, end just after its closing brace; a
// function that stops short would leave its parent reading the child's remains. A false result
// means error_ is set and parsing must stop, since nothing rewinds the tokens.
class XParser {
public:
    XParser(XTokenizer& tokens, std::string& error) : tokens_(tokens), error_(error) {}

    bool ParseFile(std::vector<MeshPart>& parts);

private:
    using ChildHandler = std::function<bool(std::string_view identifier)>;
    using ReferenceHandler = std::function<bool(std::string_view name)>;

    // Returns false in every case so that callers can report and leave in one statement.
    bool Fail(std::string_view what);
    bool FailOn(const XToken& token, std::string_view what);
    void SkipSeparators();
    bool ReadCount(std::uint32_t& value, std::string_view what);
    // The limit is exclusive, so a limit of 0 rejects every index. The value is written before the
    // range test, so after a failure it may hold the rejected number.
    bool ReadIndex(std::uint32_t& value, std::uint32_t limit, std::string_view what);
    bool ReadFloat(float& value);
    bool ReadVec3(Vec3& value);
    bool ReadColor(ColorValue& value, bool withAlpha);
    bool ReadString(std::string& value);

    bool OpenObject(std::string* name);
    bool SkipObjectBody();
    bool SkipObject();
    bool SkipTemplate();
    bool ParseChildren(const ChildHandler& onChild, const ReferenceHandler& onReference);
    bool SkipChildren();

    bool ParseFrame(std::vector<MeshPart>& parts, int depth);
    bool ParseMatrix(Matrix& matrix);
    bool ParseMesh(MeshPart& part);
    bool ParseNormals(MeshPart& part);
    bool ParseTextureCoords(MeshPart& part);
    bool ParseMaterialList(MeshPart& part);
    bool ParseMaterial(MeshMaterial& material);

    XTokenizer& tokens_;
    std::string& error_;
    // Filled in reading order and shared by the whole file, so a reference finds only materials
    // that were read before it. std::less<> lets find take a string_view without building a
    // std::string.
    std::map<std::string, MeshMaterial, std::less<>> namedMaterials_;
};

bool XParser::Fail(std::string_view what) {
    error_ = std::string(what) + " at byte " + std::to_string(tokens_.Position());
    return false;
}

bool XParser::FailOn(const XToken& token, std::string_view what) {
    // An error token carries the tokenizer's own message in its text, which says more than the
    // name of the construct being read.
    if (token.kind == XTokenKind::Error) {
        return Fail(token.text);
    }
    if (token.kind == XTokenKind::End) {
        return Fail(std::string("file ends inside ") + std::string(what));
    }
    return Fail(std::string("unexpected token in ") + std::string(what));
}

void XParser::SkipSeparators() {
    while (tokens_.Peek().kind == XTokenKind::Separator) {
        tokens_.Next();
    }
}

bool XParser::ReadCount(std::uint32_t& value, std::string_view what) {
    SkipSeparators();
    const XToken token = tokens_.Next();
    if (token.kind != XTokenKind::Integer) {
        return FailOn(token, what);
    }
    // The token's integer is wider than 32 bits, so -1 and 4294967296 are caught here instead of
    // wrapping to 4294967295 and 0 in the cast below.
    if (token.integer < 0 || token.integer > 0xFFFFFFFFll) {
        return Fail(std::string("out-of-range ") + std::string(what));
    }
    value = static_cast<std::uint32_t>(token.integer);
    return true;
}

bool XParser::ReadIndex(std::uint32_t& value, std::uint32_t limit, std::string_view what) {
    if (!ReadCount(value, what)) {
        return false;
    }
    return value < limit || Fail(std::string(what) + " out of range");
}

bool XParser::ReadFloat(float& value) {
    SkipSeparators();
    const XToken token = tokens_.Next();
    // Whole numbers may be written without a decimal point, so integer tokens count as numbers
    // too; their value is also taken from token.number.
    if (token.kind != XTokenKind::Float && token.kind != XTokenKind::Integer) {
        return FailOn(token, "number");
    }
    // Must come before the cast, because converting a double beyond the float range is undefined
    // behaviour.
    if (std::fabs(token.number) > FLT_MAX) {
        return Fail("number too large for a float");
    }
    value = static_cast<float>(token.number);
    return true;
}

bool XParser::ReadVec3(Vec3& value) { return ReadFloat(value.x) && ReadFloat(value.y) && ReadFloat(value.z); }

bool XParser::ReadColor(ColorValue& value, bool withAlpha) {
    // Colours read without alpha, here specular and emissive, stay opaque.
    value.a = 1.0f;
    return ReadFloat(value.r) && ReadFloat(value.g) && ReadFloat(value.b) && (!withAlpha || ReadFloat(value.a));
}

bool XParser::ReadString(std::string& value) {
    SkipSeparators();
    const XToken token = tokens_.Next();
    if (token.kind != XTokenKind::String) {
        return FailOn(token, "string");
    }
    value = token.text;
    return true;
}

// After a data object's identifier: its optional name, the opening brace and an optional GUID.
bool XParser::OpenObject(std::string* name) {
    // Both the name and the GUID are only peeked at before being taken, because either may be
    // absent and the next token then belongs to the caller. Without a name, the caller's string is
    // left as it was.
    if (tokens_.Peek().kind == XTokenKind::Name) {
        const XToken token = tokens_.Next();
        if (name) {
            *name = token.text;
        }
    }
    const XToken brace = tokens_.Next();
    if (brace.kind != XTokenKind::OpenBrace) {
        return FailOn(brace, "data object header");
    }
    if (tokens_.Peek().kind == XTokenKind::Guid) {
        tokens_.Next();
    }
    return true;
}

// After an opening brace: everything up to and including its closing brace.
bool XParser::SkipObjectBody() {
    // Starts at 1 for the brace the caller has already consumed: "a { b } c }" takes the depth
    // through 2, 1 and 0. A counter instead of recursion means that nesting inside skipped objects
    // costs no stack.
    for (std::size_t depth = 1; depth > 0;) {
        const XToken token = tokens_.Next();
        switch (token.kind) {
            case XTokenKind::OpenBrace: ++depth; break;
            case XTokenKind::CloseBrace: --depth; break;
            case XTokenKind::End:
            case XTokenKind::Error: return FailOn(token, "skipped object");
            default: break;
        }
    }
    return true;
}

bool XParser::SkipObject() { return OpenObject(nullptr) && SkipObjectBody(); }

bool XParser::SkipTemplate() {
    const XToken name = tokens_.Next();
    if (name.kind != XTokenKind::Name) {
        return FailOn(name, "template declaration");
    }
    const XToken brace = tokens_.Next();
    if (brace.kind != XTokenKind::OpenBrace) {
        return FailOn(brace, "template declaration");
    }
    // A template's GUID needs no handling of its own, as the body skip passes over any token that
    // is not a brace, an error or the end.
    return SkipObjectBody();
}

// The child objects and references that follow an object's own data, up to its closing brace. onChild gets the
// child's identifier and must read the child; onReference gets the name inside "{ name }".
bool XParser::ParseChildren(const ChildHandler& onChild, const ReferenceHandler& onReference) {
    for (;;) {
        SkipSeparators();
        const XToken token = tokens_.Next();
        switch (token.kind) {
            case XTokenKind::CloseBrace: return true;
            case XTokenKind::Name:
                if (!onChild(token.text)) {
                    return false;
                }
                break;
            case XTokenKind::OpenBrace: {
                std::string_view name;
                // A reference may hold a name, a GUID or both, and the last name wins. With a GUID
                // alone the name stays empty, and the handler has to cope with that.
                for (XToken inner = tokens_.Next(); inner.kind != XTokenKind::CloseBrace; inner = tokens_.Next()) {
                    if (inner.kind == XTokenKind::Name) {
                        name = inner.text;
                    } else if (inner.kind != XTokenKind::Guid) {
                        return FailOn(inner, "reference");
                    }
                }
                if (!onReference(name)) {
                    return false;
                }
                break;
            }
            default: return FailOn(token, "child objects");
        }
    }
}

// The children of an object whose children the game does not use.
bool XParser::SkipChildren() {
    return ParseChildren([this](std::string_view) { return SkipObject(); }, [](std::string_view) { return true; });
}

bool XParser::ParseFile(std::vector<MeshPart>& parts) {
    for (;;) {
        const XToken token = tokens_.Next();
        switch (token.kind) {
            case XTokenKind::End: return true;
            case XTokenKind::Separator: break;
            case XTokenKind::Template:
                if (!SkipTemplate()) {
                    return false;
                }
                break;
            case XTokenKind::Name: {
                bool ok = true;
                if (SameName(token.text, "Frame")) {
                    ok = ParseFrame(parts, 1);
                } else if (SameName(token.text, "Mesh")) {
                    ok = ParseMesh(parts.emplace_back());
                } else if (SameName(token.text, "Material")) {
                    // The result is dropped, but the call is needed for its side effect:
                    // ParseMaterial records a named material in namedMaterials_, where later
                    // material lists find it.
                    MeshMaterial unused;
                    ok = ParseMaterial(unused);
                } else {
                    ok = SkipObject();
                }
                if (!ok) {
                    return false;
                }
                break;
            }
            default: return FailOn(token, "top level");
        }
    }
}

bool XParser::ParseFrame(std::vector<MeshPart>& parts, int depth) {
    if (depth > kMaxFrameNesting) {
        return Fail("frames nested too deeply");
    }
    if (!OpenObject(nullptr)) {
        return false;
    }
    Matrix local = MatrixIdentity();
    // Meshes of this frame and its subframes gather here and not in parts, so that the matrix
    // below reaches them and leaves the parts of sibling frames alone.
    std::vector<MeshPart> inner;
    const auto onChild = [&](std::string_view identifier) {
        if (SameName(identifier, "FrameTransformMatrix")) {
            return ParseMatrix(local);
        }
        if (SameName(identifier, "Frame")) {
            return ParseFrame(inner, depth + 1);
        }
        if (SameName(identifier, "Mesh")) {
            return ParseMesh(inner.emplace_back());
        }
        return SkipObject();
    };
    // A frame may refer to a mesh declared elsewhere; the game's meshes never do, and such a mesh is left out.
    const auto onReference = [](std::string_view) { return true; };
    if (!ParseChildren(onChild, onReference)) {
        return false;
    }
    // Runs after all children are read, so the matrix applies even when it follows the meshes in
    // the file. Parts from subframes already carry their own transform: a point at x = 0 under an
    // inner shift of 1 and an outer scale of 2 goes to 1, then to 2.
    for (MeshPart& part : inner) {
        TransformPart(part, local);
        parts.push_back(std::move(part));
    }
    return true;
}

bool XParser::ParseMatrix(Matrix& matrix) {
    if (!OpenObject(nullptr)) {
        return false;
    }
    for (auto& row : matrix.m) {
        for (float& value : row) {
            if (!ReadFloat(value)) {
                return false;
            }
        }
    }
    // Besides passing over any children, this consumes the closing brace, which ParseFrame's child
    // loop would otherwise take for the end of the frame.
    return SkipChildren();
}

bool XParser::ParseMesh(MeshPart& part) {
    std::uint32_t vertexCount = 0;
    std::uint32_t faceCount = 0;
    if (!OpenObject(nullptr) || !ReadCount(vertexCount, "vertex count")) {
        return false;
    }
    // Stops an oversized mesh before its vertices are read. The limit on the assembled mesh is
    // tested again in PartAssembler, since several parts and split vertices add up.
    if (vertexCount > kMaxMeshVertices) {
        return Fail("mesh has more than 65535 vertices");
    }
    for (std::uint32_t i = 0; i < vertexCount; ++i) {
        // The vector grows only as numbers are actually read and nothing is reserved from the
        // declared count, so a false count fails at the end of the data instead of allocating for
        // it.
        if (!ReadVec3(part.positions.emplace_back())) {
            return false;
        }
    }
    if (!ReadCount(faceCount, "face count")) {
        return false;
    }
    for (std::uint32_t f = 0; f < faceCount; ++f) {
        std::uint32_t cornerCount = 0;
        if (!ReadCount(cornerCount, "face size")) {
            return false;
        }
        // The fan split yields corner count minus two triangles, so three corners are the least
        // that give one.
        if (cornerCount < 3) {
            return Fail("face with fewer than three corners");
        }
        for (std::uint32_t k = 0; k < cornerCount; ++k) {
            if (!ReadIndex(part.corners.emplace_back(), vertexCount, "vertex index")) {
                return false;
            }
        }
        // Pushed after the face's corners, so it is both the end of this face and the start of the
        // next.
        part.faceStarts.push_back(static_cast<std::uint32_t>(part.corners.size()));
    }
    const auto onChild = [&](std::string_view identifier) {
        if (SameName(identifier, "MeshNormals")) {
            return ParseNormals(part);
        }
        if (SameName(identifier, "MeshTextureCoords")) {
            return ParseTextureCoords(part);
        }
        if (SameName(identifier, "MeshMaterialList")) {
            return ParseMaterialList(part);
        }
        return SkipObject();
    };
    // Children come last because their parsers check themselves against the positions and faces
    // read above.
    return ParseChildren(onChild, [](std::string_view) { return true; });
}

bool XParser::ParseNormals(MeshPart& part) {
    std::uint32_t normalCount = 0;
    std::uint32_t faceCount = 0;
    if (!OpenObject(nullptr) || !ReadCount(normalCount, "normal count")) {
        return false;
    }
    // A second MeshNormals object replaces the first. Appending would shift normalCorners out of
    // step with corners.
    part.normals.clear();
    part.normalCorners.clear();
    for (std::uint32_t i = 0; i < normalCount; ++i) {
        if (!ReadVec3(part.normals.emplace_back())) {
            return false;
        }
    }
    if (!ReadCount(faceCount, "normal face count")) {
        return false;
    }
    if (faceCount != part.FaceCount()) {
        return Fail("normal face count differs from the mesh's face count");
    }
    for (std::uint32_t f = 0; f < faceCount; ++f) {
        std::uint32_t cornerCount = 0;
        if (!ReadCount(cornerCount, "normal face size")) {
            return false;
        }
        // Equal totals would not be enough: faces of 3 and 4 corners against 4 and 3 also add up
        // to 7, but the normals would land on the wrong faces.
        if (cornerCount != part.CornerCount(f)) {
            return Fail("normal face size differs from the mesh face");
        }
        for (std::uint32_t k = 0; k < cornerCount; ++k) {
            if (!ReadIndex(part.normalCorners.emplace_back(), normalCount, "normal index")) {
                return false;
            }
        }
    }
    return SkipChildren();
}

bool XParser::ParseTextureCoords(MeshPart& part) {
    std::uint32_t count = 0;
    if (!OpenObject(nullptr) || !ReadCount(count, "texture coordinate count")) {
        return false;
    }
    // PartAssembler reads uvs[i] for each position without a further bounds test and relies on
    // this equality.
    if (count != part.positions.size()) {
        return Fail("texture coordinate count differs from the vertex count");
    }
    part.uvs.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        Vec2& uv = part.uvs.emplace_back();
        if (!ReadFloat(uv.x) || !ReadFloat(uv.y)) {
            return false;
        }
    }
    return SkipChildren();
}

bool XParser::ParseMaterialList(MeshPart& part) {
    std::uint32_t materialCount = 0;
    std::uint32_t indexCount = 0;
    if (!OpenObject(nullptr) || !ReadCount(materialCount, "material count") ||
        !ReadCount(indexCount, "material index count")) {
        return false;
    }
    part.hasMaterialList = true;
    part.faceMaterials.clear();
    part.materials.clear();
    for (std::uint32_t i = 0; i < indexCount; ++i) {
        std::uint32_t index = 0;
        // Surplus entries are still read and range-checked, because their tokens have to be
        // consumed before the child objects start.
        if (!ReadIndex(index, materialCount, "material index")) {
            return false;
        }
        // Entries beyond the face count have no face to describe.
        if (i < part.FaceCount()) {
            part.faceMaterials.push_back(index);
        }
    }
    const auto onChild = [&](std::string_view identifier) {
        if (SameName(identifier, "Material")) {
            return ParseMaterial(part.materials.emplace_back());
        }
        return SkipObject();
    };
    const auto onReference = [&](std::string_view name) {
        const auto found = namedMaterials_.find(name);
        // An empty name, from a reference holding only a GUID or nothing, also ends here, as
        // unnamed materials are not recorded.
        if (found == namedMaterials_.end()) {
            return Fail("reference to an unknown material \"" + std::string(name) + "\"");
        }
        // Stores a copy, so a later material of the same name does not alter this part.
        part.materials.push_back(found->second);
        return true;
    };
    if (!ParseChildren(onChild, onReference)) {
        return false;
    }
    // The indices in faceMaterials were checked against the declared count, not against the
    // materials present. This test makes them valid for the materials vector too.
    if (part.materials.size() < materialCount) {
        return Fail("material list holds fewer materials than it declares");
    }
    // Only ever shrinks the list: with 2 declared and 3 given, the third is dropped. No index can
    // refer to it.
    part.materials.resize(materialCount);
    return true;
}

bool XParser::ParseMaterial(MeshMaterial& material) {
    std::string name;
    if (!OpenObject(&name) || !ReadColor(material.diffuse, true) || !ReadFloat(material.power) ||
        !ReadColor(material.specular, false) || !ReadColor(material.emissive, false)) {
        return false;
    }
    const auto onChild = [&](std::string_view identifier) {
        if (SameName(identifier, "TextureFilename")) {
            return OpenObject(nullptr) && ReadString(material.textureFile) && SkipChildren();
        }
        return SkipObject();
    };
    if (!ParseChildren(onChild, [](std::string_view) { return true; })) {
        return false;
    }
    // Done after the children so that the stored copy includes the texture file name. A repeated
    // name replaces the earlier entry.
    if (!name.empty()) {
        namedMaterials_[name] = material;
    }
    return true;
}

// Splits faces into fans and gives corners whose normal differs from their position's first normal a vertex
// of their own, appended after the file's vertices.
class PartAssembler {
public:
    // Serves a single part, because firstNormal_ and split_ are keyed by positions local to that
    // part. The part and the mesh are held by reference and must outlive the assembler.
    PartAssembler(const MeshPart& part, MeshData& mesh) : part_(part), mesh_(mesh) {}

    bool Assemble(std::string& error) {
        // Both bases are taken before anything is appended. They turn indices local to the part
        // into indices of the combined mesh: position 7 of a part that starts at vertex 100
        // becomes vertex 107.
        base_ = static_cast<std::uint32_t>(mesh_.vertices.size());
        const std::uint32_t materialBase = static_cast<std::uint32_t>(mesh_.materials.size());
        for (std::size_t i = 0; i < part_.positions.size(); ++i) {
            MeshVertex vertex;
            vertex.position = part_.positions[i];
            if (!part_.uvs.empty()) {
                vertex.uv = part_.uvs[i];
            }
            mesh_.vertices.push_back(vertex);
        }
        firstNormal_.assign(part_.positions.size(), kNoIndex);
        std::vector<std::uint32_t> faceVertices;
        for (std::uint32_t f = 0; f < part_.FaceCount(); ++f) {
            faceVertices.clear();
            for (std::uint32_t c = part_.faceStarts[f]; c < part_.faceStarts[f + 1]; ++c) {
                faceVertices.push_back(VertexForCorner(c));
            }
            // Tested for each face, after its corners may have added vertices and before its
            // indices are narrowed to 16 bits. Past the limit, the casts below would wrap and
            // point at unrelated vertices.
            if (mesh_.vertices.size() > kMaxMeshVertices) {
                error = "mesh has more than 65535 vertices";
                return false;
            }
            const std::uint32_t material = FaceMaterial(f, materialBase);
            // Every triangle shares corner 0, so a pentagon gives (0, 1, 2), (0, 2, 3) and (0, 3,
            // 4). The material is pushed once per triangle, which keeps faceMaterials in step with
            // the index triples.
            for (std::size_t k = 1; k + 1 < faceVertices.size(); ++k) {
                mesh_.indices.push_back(static_cast<std::uint16_t>(faceVertices[0]));
                mesh_.indices.push_back(static_cast<std::uint16_t>(faceVertices[k]));
                mesh_.indices.push_back(static_cast<std::uint16_t>(faceVertices[k + 1]));
                mesh_.faceMaterials.push_back(material);
            }
        }
        mesh_.materials.insert(mesh_.materials.end(), part_.materials.begin(), part_.materials.end());
        return true;
    }

private:
    std::uint32_t VertexForCorner(std::uint32_t corner) {
        const std::uint32_t position = part_.corners[corner];
        const std::uint32_t vertex = base_ + position;
        // Without normals there is nothing to split, and the vertices keep the normal a new
        // MeshVertex starts with.
        if (part_.normalCorners.empty()) {
            return vertex;
        }
        const std::uint32_t normal = part_.normalCorners[corner];
        // The first corner to use a position writes its normal into the file's own vertex. Only
        // later corners with another normal index need a copy, so a smooth mesh gains no vertices.
        if (firstNormal_[position] == kNoIndex) {
            firstNormal_[position] = normal;
            mesh_.vertices[vertex].normal = part_.normals[normal];
            return vertex;
        }
        if (firstNormal_[position] == normal) {
            return vertex;
        }
        // Position and normal index share one 64-bit key, so all corners with the same pair share
        // one copy. Normals are compared by index: two equal vectors under different indices still
        // split.
        const std::uint64_t key = (static_cast<std::uint64_t>(position) << 32) | normal;
        // The size before the push below is exactly the index the new vertex will get. If the pair
        // is already known, try_emplace leaves the stored index alone.
        const auto [found, inserted] = split_.try_emplace(key, static_cast<std::uint32_t>(mesh_.vertices.size()));
        if (inserted) {
            // Starts from the shared vertex to take over its position and texture coordinates;
            // only the normal differs.
            MeshVertex copy = mesh_.vertices[vertex];
            copy.normal = part_.normals[normal];
            mesh_.vertices.push_back(copy);
        }
        return found->second;
    }

    std::uint32_t FaceMaterial(std::uint32_t face, std::uint32_t materialBase) const {
        if (!part_.hasMaterialList || part_.materials.empty()) {
            return kNoMaterial;
        }
        // A list shorter than the face count gives its last entry to the remaining faces.
        if (part_.faceMaterials.empty()) {
            return materialBase;
        }
        // The face here is the polygon's number in the file. With entries {0, 1} and a
        // materialBase of 4, face 5 takes entry 1 and gets material 5.
        const std::size_t entry = std::min<std::size_t>(face, part_.faceMaterials.size() - 1);
        return materialBase + part_.faceMaterials[entry];
    }

    const MeshPart& part_;
    MeshData& mesh_;
    std::uint32_t base_ = 0;
    std::vector<std::uint32_t> firstNormal_;
    std::unordered_map<std::uint64_t, std::uint32_t> split_;
};

}  // namespace

bool ReadXFile(std::string_view file, MeshData& mesh, std::string& error) {
    // Clears whatever the caller passed in. After a failure during assembly the mesh can hold the
    // parts finished so far, so its contents count only when the result is true.
    mesh = MeshData{};
    std::optional<XTokenizer> tokens = XTokenizer::Open(file, error);
    if (!tokens) {
        return false;
    }
    std::vector<MeshPart> parts;
    if (!XParser(*tokens, error).ParseFile(parts)) {
        return false;
    }
    for (const MeshPart& part : parts) {
        // Parts are appended in file order, each by a fresh assembler, and the vertex limit
        // applies to their sum.
        if (!PartAssembler(part, mesh).Assemble(error)) {
            return false;
        }
    }
    // Reached by input that parses correctly but yields no triangles, such as a file of templates
    // and materials only.
    if (mesh.FaceCount() == 0) {
        error = "no mesh faces in the file";
        return false;
    }
    return true;
}

bool LoadXFile(const std::string& path, MeshData& mesh, std::string& error) {
    const std::optional<std::string> bytes = ReadWholeFile(path, &error, kLargestXFile);
    if (!bytes) {
        return false;
    }
    return ReadXFile(*bytes, mesh, error);
}

}  // namespace plat
