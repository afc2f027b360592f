/*
 * Turns a mesh into text by appending to one string from top to bottom, so the order of the calls
 * is the order of the file. WriteXFile first rejects the meshes it will not write, then emits
 * positions, faces, normals, texture coordinates and materials. Each vertex carries its own
 * position, normal and texture coordinate, so one index list serves them together. The Append
 * helpers write the separators inside their lists, while WriteXFile opens and closes the blocks
 * around them.
 */
#include "XFileWriter.h"

#include <cstdio>
#include <stdexcept>

namespace meshgen {

namespace {

void AppendNumber(std::string& out, float value) {
    if (value == 0) value = 0;  // no "-0.000000"
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%.6f", static_cast<double>(value));
    out.append(buffer, static_cast<size_t>(length));
}

void AppendInt(std::string& out, size_t value) { out += std::to_string(value); }

void AppendVectorList(std::string& out, const MeshBuilder& mesh, bool normals) {
    const auto& vertices = mesh.Vertices();
    AppendInt(out, vertices.size());
    out += ";\n";
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec3 v = normals ? vertices[i].normal : vertices[i].position;
        out += "  ";
        AppendNumber(out, v.x);
        out += ';';
        AppendNumber(out, v.y);
        out += ';';
        AppendNumber(out, v.z);
        // The first ';' ends the z value; then ',' leads on to the next vector, or a second ';'
        // closes the list. With two vertices the lines end in ";," and ";;".
        out += i + 1 < vertices.size() ? ";,\n" : ";;\n";
    }
}

void AppendFaceList(std::string& out, const MeshBuilder& mesh) {
    const auto& triangles = mesh.Triangles();
    AppendInt(out, triangles.size());
    out += ";\n";
    for (size_t i = 0; i < triangles.size(); ++i) {
        out += "  3;";
        AppendInt(out, triangles[i].index[0]);
        out += ',';
        AppendInt(out, triangles[i].index[1]);
        out += ',';
        AppendInt(out, triangles[i].index[2]);
        out += i + 1 < triangles.size() ? ";,\n" : ";;\n";
    }
}

void AppendMaterial(std::string& out, const Material& m) {
    out += "  Material {\n   ";
    for (float c : {m.r, m.g, m.b, 1.0f}) {
        AppendNumber(out, c);
        out += ';';
    }
    // The loop has closed each component; this extra ';' closes the colour as a whole.
    out += ";\n   ";
    AppendNumber(out, m.power);
    out += ";\n   ";
    for (int i = 0; i < 3; ++i) {
        AppendNumber(out, m.specular);
        out += ';';
    }
    out += ";\n   ";
    for (int i = 0; i < 3; ++i) {
        AppendNumber(out, m.emissive);
        out += ';';
    }
    out += ";\n";
    if (!m.texture.empty()) out += "   TextureFilename {\n    \"" + m.texture + "\";\n   }\n";
    out += "  }\n";
}

}  // namespace

std::string WriteXFile(const MeshBuilder& mesh, const std::string& name) {
    // 65535 vertices still pass, which makes 65534 the highest index. Both checks run before any
    // text is built.
    if (mesh.Vertices().size() > 65535) throw std::runtime_error(name + ": more than 65535 vertices");
    if (mesh.Triangles().empty()) throw std::runtime_error(name + ": no triangles");
    std::string out;
    out.reserve(mesh.Vertices().size() * 120 + mesh.Triangles().size() * 40);
    out += "xof 0303txt 0032\n\nMesh " + name + " {\n ";
    AppendVectorList(out, mesh, false);
    out += " ";
    AppendFaceList(out, mesh);
    out += "\n MeshNormals {\n  ";
    AppendVectorList(out, mesh, true);
    out += "  ";
    // The normals were written in vertex order, so the corner indices of the positions fit them
    // unchanged.
    AppendFaceList(out, mesh);
    out += " }\n\n MeshTextureCoords {\n  ";
    const auto& vertices = mesh.Vertices();
    AppendInt(out, vertices.size());
    out += ";\n";
    for (size_t i = 0; i < vertices.size(); ++i) {
        out += "  ";
        AppendNumber(out, vertices[i].u);
        out += ';';
        AppendNumber(out, vertices[i].v);
        out += i + 1 < vertices.size() ? ";,\n" : ";;\n";
    }
    out += " }\n\n MeshMaterialList {\n  ";
    std::vector<Material> materials = mesh.Materials();
    // Must come before the face loop, which falls back to index 0 and needs that entry to exist.
    if (materials.empty()) materials.push_back(Material{});
    AppendInt(out, materials.size());
    out += ";\n  ";
    const auto& triangles = mesh.Triangles();
    AppendInt(out, triangles.size());
    out += ";\n";
    for (size_t i = 0; i < triangles.size(); ++i) {
        int material = triangles[i].material;
        // With two materials the valid indices are 0 and 1, so -1 or 2 becomes 0.
        if (material < 0 || material >= static_cast<int>(materials.size())) material = 0;
        out += "  ";
        AppendInt(out, static_cast<size_t>(material));
        out += i + 1 < triangles.size() ? ",\n" : ";\n";
    }
    out += "\n";
    for (const Material& m : materials) AppendMaterial(out, m);
    out += " }\n}\n";
    return out;
}

}  // namespace meshgen
