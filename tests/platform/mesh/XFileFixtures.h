// Small .x models written by the tests themselves, in the text encoding and in the binary one (32- or 64-bit
// floats), so that one model can be compared across encodings. Also used by the engine's mesh tests.
#pragma once

#include "platform/math/Vector.h"

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace xfixture {

struct Material {
    plat::Vec4 diffuse{1, 1, 1, 1};
    float power = 0.0f;
    plat::Vec3 specular;
    plat::Vec3 emissive;
    std::string texture;  // empty: no TextureFilename
};

// The content of one mesh, independent of encoding. The writers use the same face lists for
// positions and normals, so normals, when present, need one entry per position. faceMaterials
// holds one index into materials for each face, and is written only when materials is not empty.
struct Model {
    std::vector<plat::Vec3> positions;
    std::vector<std::vector<std::uint32_t>> faces;
    std::vector<plat::Vec3> normals;  // indexed like the positions; empty: no MeshNormals
    std::vector<plat::Vec2> uvs;      // empty: no MeshTextureCoords
    std::vector<std::uint32_t> faceMaterials;
    std::vector<Material> materials;  // empty: no MeshMaterialList
};

// One quad (0,1,2,3) and one triangle (4,5,6) on the ground plane, the quad in material 0 (textured), the
// triangle in material 1 (untextured).
inline Model QuadAndTriangle() {
    Model model;
    model.positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {2, 0, 0}, {2, 0, 1}, {3, 0, 0}};
    model.faces = {{0, 1, 2, 3}, {4, 5, 6}};
    model.normals.assign(model.positions.size(), plat::Vec3{0, 1, 0});
    model.uvs = {{0, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 1}};
    model.faceMaterials = {0, 1};
    model.materials = {Material{{0.8f, 0.6f, 0.4f, 1.0f}, 12.5f, {0.5f, 0.5f, 0.5f}, {0.1f, 0.0f, 0.0f}, "ground.png"},
                       Material{{0.25f, 0.5f, 0.75f, 1.0f}, 4.0f, {0, 0, 0}, {0, 0, 0}, ""}};
    return model;
}

// Writes the mesh object without the file header, so that a test can also place it inside a frame.
// Every number ends with its own semicolon; after that a comma separates array elements and
// another semicolon ends the array. Two points thus read "0;0;0;," and "3;0;0;;".
inline std::string TextBody(const Model& model) {
    std::ostringstream out;
    // Nine significant digits are enough to bring any 32-bit float back unchanged, which lets
    // tests compare the text and binary readings exactly.
    out.precision(9);
    out << "Mesh model {\n " << model.positions.size() << ";\n";
    for (std::size_t i = 0; i < model.positions.size(); ++i) {
        const plat::Vec3& p = model.positions[i];
        out << "  " << p.x << ";" << p.y << ";" << p.z << ";" << (i + 1 < model.positions.size() ? "," : ";") << "\n";
    }
    // Used twice, for the mesh and again inside MeshNormals, which carries its own copy of the
    // face list.
    const auto writeFaces = [&]() {
        out << " " << model.faces.size() << ";\n";
        for (std::size_t f = 0; f < model.faces.size(); ++f) {
            out << "  " << model.faces[f].size() << ";";
            for (std::size_t k = 0; k < model.faces[f].size(); ++k) {
                out << model.faces[f][k] << (k + 1 < model.faces[f].size() ? "," : ";");
            }
            out << (f + 1 < model.faces.size() ? "," : ";") << "\n";
        }
    };
    writeFaces();
    if (!model.normals.empty()) {
        out << " MeshNormals {\n " << model.normals.size() << ";\n";
        for (std::size_t i = 0; i < model.normals.size(); ++i) {
            const plat::Vec3& n = model.normals[i];
            out << "  " << n.x << ";" << n.y << ";" << n.z << ";" << (i + 1 < model.normals.size() ? "," : ";") << "\n";
        }
        writeFaces();
        out << " }\n";
    }
    if (!model.uvs.empty()) {
        out << " MeshTextureCoords {\n " << model.uvs.size() << ";\n";
        for (std::size_t i = 0; i < model.uvs.size(); ++i) {
            out << "  " << model.uvs[i].x << ";" << model.uvs[i].y << ";" << (i + 1 < model.uvs.size() ? "," : ";")
                << "\n";
        }
        out << " }\n";
    }
    if (!model.materials.empty()) {
        // The number of materials comes first, then the number of face indices, then the indices
        // themselves.
        out << " MeshMaterialList {\n " << model.materials.size() << ";\n " << model.faceMaterials.size() << ";\n";
        for (std::size_t i = 0; i < model.faceMaterials.size(); ++i) {
            out << "  " << model.faceMaterials[i] << (i + 1 < model.faceMaterials.size() ? "," : ";") << "\n";
        }
        for (const Material& m : model.materials) {
            // The colours are nested structures: one semicolon ends the last component and a
            // second ends the colour. The power is a plain number and takes only one.
            out << "  Material {\n   " << m.diffuse.x << ";" << m.diffuse.y << ";" << m.diffuse.z << ";" << m.diffuse.w
                << ";;\n   " << m.power << ";\n   " << m.specular.x << ";" << m.specular.y << ";" << m.specular.z
                << ";;\n   " << m.emissive.x << ";" << m.emissive.y << ";" << m.emissive.z << ";;\n";
            if (!m.texture.empty()) {
                out << "   TextureFilename { \"" << m.texture << "\"; }\n";
            }
            out << "  }\n";
        }
        out << " }\n";
    }
    out << "}\n";
    return out.str();
}

// The header is sixteen characters: magic, version, encoding and float size. The line break after
// it is ordinary white space.
inline std::string TextFile(const Model& model) { return "xof 0303txt 0032\n" + TextBody(model); }

// Writes the binary token stream of the .x format.
class BinaryWriter {
public:
    // The last header field announces the width of the floats, so it is chosen by the same flag
    // that FloatList obeys; the two must agree for the file to be readable.
    explicit BinaryWriter(bool doubles) : doubles_(doubles) {
        out_ = doubles ? "xof 0303bin 0064" : "xof 0303bin 0032";
    }

    BinaryWriter& Token(std::uint16_t code) { return U16(code); }
    // A name is its code, a 32-bit length and the bare characters, with no terminating zero.
    BinaryWriter& Name(const std::string& name) {
        Token(1).U32(static_cast<std::uint32_t>(name.size()));
        out_ += name;
        return *this;
    }
    // Laid out like a name, but followed by a separate token of code 20.
    BinaryWriter& String(const std::string& text) {
        Token(2).U32(static_cast<std::uint32_t>(text.size()));
        out_ += text;
        return Token(20);
    }
    BinaryWriter& Integer(std::uint32_t value) { return Token(3).U32(value); }
    BinaryWriter& Open() { return Token(10); }
    BinaryWriter& Close() { return Token(11); }
    // One code and one count cover the whole run of values. Consecutive integer members may share
    // a list, which FaceList and the material list rely on.
    BinaryWriter& IntegerList(const std::vector<std::uint32_t>& values) {
        Token(6).U32(static_cast<std::uint32_t>(values.size()));
        for (std::uint32_t v : values) {
            U32(v);
        }
        return *this;
    }
    // The count is in values, not bytes, whichever width is used. Widening a float to a double is
    // exact, so both widths describe the same model.
    BinaryWriter& FloatList(const std::vector<float>& values) {
        Token(7).U32(static_cast<std::uint32_t>(values.size()));
        for (float v : values) {
            if (doubles_) {
                Raw(static_cast<double>(v));
            } else {
                Raw(v);
            }
        }
        return *this;
    }
    BinaryWriter& U16(std::uint16_t v) { return Raw(v); }
    BinaryWriter& U32(std::uint32_t v) { return Raw(v); }
    // Appends the value's bytes in the host's order. The type of the argument decides how many are
    // written, so a caller must pass the exact width: a plain 0 would add four bytes as an int.
    template <class T>
    BinaryWriter& Raw(T value) {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        out_.append(bytes, sizeof(T));
        return *this;
    }
    // Refers to the writer's own buffer. A caller that chains from a temporary writer has to copy
    // the string within the same expression.
    const std::string& Bytes() const { return out_; }

private:
    bool doubles_;
    std::string out_;
};

// The face count, then each face as its size followed by its indices. The quad and triangle model
// gives 2, 4,0,1,2,3, 3,4,5,6.
inline std::vector<std::uint32_t> FaceList(const Model& model) {
    std::vector<std::uint32_t> list{static_cast<std::uint32_t>(model.faces.size())};
    for (const auto& face : model.faces) {
        list.push_back(static_cast<std::uint32_t>(face.size()));
        list.insert(list.end(), face.begin(), face.end());
    }
    return list;
}

inline std::vector<float> Flatten(const std::vector<plat::Vec3>& values) {
    std::vector<float> out;
    for (const plat::Vec3& v : values) {
        out.insert(out.end(), {v.x, v.y, v.z});
    }
    return out;
}

// Writes the same objects in the same order as TextBody, and leaves out the same optional ones, so
// both files should read as the same mesh.
inline std::string BinaryFile(const Model& model, bool doubles) {
    BinaryWriter w(doubles);
    // A template declaration first, as exporters write them: skipped by the reader.
    w.Token(31).Name("Vector").Open().Token(5);
    // The GUID after code 5 is sixteen bytes long. The explicit type keeps each zero to a single
    // byte.
    for (int i = 0; i < 16; ++i) {
        w.Raw<std::uint8_t>(0);
    }
    w.Token(42).Name("x").Token(20).Close();
    w.Name("Mesh").Name("model").Open();
    w.IntegerList({static_cast<std::uint32_t>(model.positions.size())}).FloatList(Flatten(model.positions));
    w.IntegerList(FaceList(model));
    if (!model.normals.empty()) {
        w.Name("MeshNormals").Open();
        w.IntegerList({static_cast<std::uint32_t>(model.normals.size())}).FloatList(Flatten(model.normals));
        w.IntegerList(FaceList(model)).Close();
    }
    if (!model.uvs.empty()) {
        std::vector<float> uvs;
        for (const plat::Vec2& uv : model.uvs) {
            uvs.insert(uvs.end(), {uv.x, uv.y});
        }
        w.Name("MeshTextureCoords").Open().IntegerList({static_cast<std::uint32_t>(model.uvs.size())}).FloatList(uvs);
        w.Close();
    }
    if (!model.materials.empty()) {
        // Both counts and the indices go into one list; for the quad and triangle model that is 2,
        // 2, 0, 1.
        std::vector<std::uint32_t> list{static_cast<std::uint32_t>(model.materials.size()),
                                        static_cast<std::uint32_t>(model.faceMaterials.size())};
        list.insert(list.end(), model.faceMaterials.begin(), model.faceMaterials.end());
        w.Name("MeshMaterialList").Open().IntegerList(list);
        for (const Material& m : model.materials) {
            w.Name("Material").Open();
            // Eleven floats in the order of the text form: four of diffuse, the power, three of
            // specular and three of emissive.
            w.FloatList({m.diffuse.x, m.diffuse.y, m.diffuse.z, m.diffuse.w, m.power, m.specular.x, m.specular.y,
                         m.specular.z, m.emissive.x, m.emissive.y, m.emissive.z});
            if (!m.texture.empty()) {
                w.Name("TextureFilename").Open().String(m.texture).Close();
            }
            w.Close();
        }
        w.Close();
    }
    // Closes the Mesh object; every Open above needs its Close, as braces do in the text form.
    w.Close();
    return w.Bytes();
}

}  // namespace xfixture
