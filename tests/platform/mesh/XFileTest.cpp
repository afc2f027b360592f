/*
 * Feeds .x files held in strings to the reader and checks either the resulting mesh or the
 * failure. Valid models come from the fixtures or from text written in place, and go through Read,
 * which expects success. Broken ones go through ReadError or a table of cases, which expect a
 * refusal and look at its message. The fixtures' text and binary encodings are also compared with
 * each other, so one model serves as the reference for both.
 */
#include "platform/mesh/XFile.h"

#include "platform/mesh/XFileFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using plat::MeshData;

// Gives a colour the equality of Vec4, so that one expectation covers all four channels.
plat::Vec4 AsVec4(const plat::ColorValue& c) { return {c.r, c.g, c.b, c.a}; }

// A failed read is reported with its message but does not stop the test, so callers assert the
// sizes before they index into the mesh.
MeshData Read(const std::string& file) {
    MeshData mesh;
    std::string error;
    EXPECT_TRUE(plat::ReadXFile(file, mesh, error)) << error;
    return mesh;
}

// Expects the read to fail and hands back the message, for tests that care about the reason.
std::string ReadError(const std::string& file) {
    MeshData mesh;
    std::string error;
    EXPECT_FALSE(plat::ReadXFile(file, mesh, error));
    return error;
}

// Compares exactly, without tolerance: the encodings are meant to yield identical floats, not
// merely close ones.
bool SameVertex(const plat::MeshVertex& a, const plat::MeshVertex& b) {
    return a.position == b.position && a.normal == b.normal && a.uv == b.uv;
}

void ExpectSameMesh(const MeshData& a, const MeshData& b) {
    // The size assertions leave this helper on a mismatch, which keeps the loops from indexing
    // past the shorter mesh.
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    for (std::size_t i = 0; i < a.vertices.size(); ++i) {
        EXPECT_TRUE(SameVertex(a.vertices[i], b.vertices[i])) << "vertex " << i;
    }
    EXPECT_EQ(a.indices, b.indices);
    EXPECT_EQ(a.faceMaterials, b.faceMaterials);
    ASSERT_EQ(a.materials.size(), b.materials.size());
    for (std::size_t i = 0; i < a.materials.size(); ++i) {
        EXPECT_EQ(AsVec4(a.materials[i].diffuse), AsVec4(b.materials[i].diffuse));
        EXPECT_EQ(AsVec4(a.materials[i].specular), AsVec4(b.materials[i].specular));
        EXPECT_EQ(AsVec4(a.materials[i].emissive), AsVec4(b.materials[i].emissive));
        EXPECT_EQ(a.materials[i].power, b.materials[i].power);
        EXPECT_EQ(a.materials[i].textureFile, b.materials[i].textureFile);
    }
}

TEST(XFile, QuadBecomesFanAndMaterialsFollowFaces) {
    const MeshData mesh = Read(xfixture::TextFile(xfixture::QuadAndTriangle()));
    ASSERT_EQ(mesh.FaceCount(), 3u);
    EXPECT_EQ(mesh.vertices.size(), 7u);
    // The quad is split into a fan around its first corner, (0,1,2) and (0,2,3), and the triangle
    // follows as it is. No vertices are added, since each corner has a single normal.
    EXPECT_EQ(mesh.indices, (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6}));
    // Both halves of the quad inherit its material 0.
    EXPECT_EQ(mesh.faceMaterials, (std::vector<std::uint32_t>{0, 0, 1}));
    ASSERT_EQ(mesh.materials.size(), 2u);
    EXPECT_EQ(mesh.materials[0].textureFile, "ground.png");
    EXPECT_EQ(mesh.materials[1].textureFile, "");
    EXPECT_EQ(AsVec4(mesh.materials[0].diffuse), (plat::Vec4{0.8f, 0.6f, 0.4f, 1.0f}));
    EXPECT_EQ(mesh.materials[0].power, 12.5f);
    // The file stores only three components for specular and emissive; alpha is read as 1.
    EXPECT_EQ(AsVec4(mesh.materials[0].specular), (plat::Vec4{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(AsVec4(mesh.materials[0].emissive), (plat::Vec4{0.1f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(mesh.vertices[3].uv, (plat::Vec2{1, 1}));
    EXPECT_EQ(mesh.vertices[5].normal, (plat::Vec3{0, 1, 0}));
}

TEST(XFile, BinaryEncodingsReadLikeText) {
    const xfixture::Model model = xfixture::QuadAndTriangle();
    const MeshData text = Read(xfixture::TextFile(model));
    // The second argument of BinaryFile chooses 64-bit floats. Both widths are held against the
    // text reading.
    ExpectSameMesh(Read(xfixture::BinaryFile(model, false)), text);
    ExpectSameMesh(Read(xfixture::BinaryFile(model, true)), text);
}

// Two meshes at different frame depths have to end up in one vertex list, with their indices and
// materials renumbered.
TEST(XFile, FramesCollapseIntoOneMeshInnermostTransformFirst) {
    xfixture::Model inner;
    inner.positions = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    inner.faces = {{0, 1, 2}};
    inner.normals = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
    inner.faceMaterials = {0};
    inner.materials = {xfixture::Material{}, xfixture::Material{}};
    inner.materials[1].texture = "second.png";
    inner.faceMaterials = {1};
    // Outer frame scales by 2; the inner frame turns 90 degrees about z then moves by (10, 0, 0); the inner
    // transform applies first, so (1, 0, 0) -> (0, 1, 0) -> (10, 1, 0) -> (20, 2, 0).
    const std::string file =
        "xof 0303txt 0032\n"
        "Frame outer {\n"
        " FrameTransformMatrix { 2,0,0,0, 0,2,0,0, 0,0,2,0, 0,0,0,1;; }\n"
        " Frame inner {\n"
        "  FrameTransformMatrix { 0,1,0,0, -1,0,0,0, 0,0,1,0, 10,0,0,1;; }\n" +
        xfixture::TextBody(inner) + " }\n" + xfixture::TextBody(xfixture::QuadAndTriangle()) + "}\n";
    const MeshData mesh = Read(file);
    ASSERT_EQ(mesh.FaceCount(), 4u);
    EXPECT_EQ(mesh.vertices[0].position, (plat::Vec3{20, 2, 0}));
    // Traced the same way: (0,1,0) turns to (-1,0,0), moves to (9,0,0) and doubles to (18,0,0).
    // Scaling before the move would give (8,0,0) instead.
    EXPECT_EQ(mesh.vertices[1].position, (plat::Vec3{18, 0, 0}));
    EXPECT_EQ(mesh.vertices[2].position, (plat::Vec3{20, 0, 2}));
    EXPECT_NEAR(mesh.vertices[0].normal.y, 1.0f, 1e-6f);  // turned, and unit length despite the scale
    // The second mesh (scaled only) follows with its materials after the first mesh's two.
    EXPECT_EQ(mesh.vertices[4].position, (plat::Vec3{0, 0, 2}));
    // The first mesh keeps its material 1. The second mesh's indices shift by the two materials
    // already present, so the quad's 0 becomes 2 for both its triangles and the triangle's 1
    // becomes 3.
    EXPECT_EQ(mesh.faceMaterials, (std::vector<std::uint32_t>{1, 2, 2, 3}));
    ASSERT_EQ(mesh.materials.size(), 4u);
    EXPECT_EQ(mesh.materials[1].textureFile, "second.png");
    EXPECT_EQ(mesh.materials[2].textureFile, "ground.png");
}

// The material stands at the top level and the mesh only names it in braces, so the reader has to
// remember named materials until a material list asks for them.
TEST(XFile, SkipsTemplatesCommentsAndUnknownObjectsAndResolvesMaterialReferences) {
    const std::string file =
        "xof 0302txt 0064\n"
        "// exported by hand\n"
        "template Vector { <3D82AB5E-62DA-11cf-AB39-0020AF71E433> FLOAT x; FLOAT y; FLOAT z; }\n"
        "Header { 1; 0; 1; }\n"
        "# a second comment style\n"
        "Material Red { 1.0;0.0;0.0;1.0;; 5.0; 0;0;0;; 0;0;0;;\n"
        "  TextureFilename { \"red.png\"; } }\n"
        "Mesh {\n 3; 0;0;0;, 1;0;0;, 0;0;1;;\n 1; 3;0,2,1;;\n"
        " VertexDuplicationIndices { 3; 3; 0, 1, 2; }\n"
        " MeshMaterialList { 1; 1; 0;; { Red } }\n"
        "}\n";
    const MeshData mesh = Read(file);
    ASSERT_EQ(mesh.materials.size(), 1u);
    EXPECT_EQ(mesh.materials[0].textureFile, "red.png");
    EXPECT_EQ(AsVec4(mesh.materials[0].diffuse), (plat::Vec4{1, 0, 0, 1}));
    // The winding is kept as written in the file, not reordered.
    EXPECT_EQ(mesh.indices, (std::vector<std::uint16_t>{0, 2, 1}));
}

// Exporters write the standard template declarations into their files' headers; open templates end in "[...]",
// restricted ones list the templates their children may be, by name or by name and GUID.
TEST(XFile, OpenAndRestrictedTemplatesAreSkipped) {
    // Follows each declaration in the file. One face read from it shows that skipping stopped at
    // the template's own closing brace and swallowed nothing after it.
    const std::string mesh = "Mesh { 3; 0;0;0;, 1;0;0;, 0;0;1;; 1; 3;0,1,2;; }\n";
    const struct {
        const char* name;
        const char* declaration;
    } cases[] = {
        {"open",
         "template Mesh { <3D82AB44-62DA-11cf-AB39-0020AF71E433> DWORD nVertices;\n"
         " array Vector vertices[nVertices]; DWORD nFaces; array MeshFace faces[nFaces]; [...] }\n"},
        {"open without spaces", "template Frame { <3D82AB46-62DA-11cf-AB39-0020AF71E433>[...]}\n"},
        {"restricted by names",
         "template Holder { <11111111-2222-3333-4444-555555555555> DWORD x;\n"
         " [Material, TextureFilename] }\n"},
        {"restricted by name and GUID",
         "template MeshMaterialList { <F6F23F42-7686-11cf-8F52-0040333594A3> DWORD nMaterials;\n"
         " DWORD nFaceIndexes; array DWORD faceIndexes[nFaceIndexes];\n"
         " [Material <3D82AB4D-62DA-11cf-AB39-0020AF71E433>] }\n"},
    };
    for (const auto& c : cases) {
        MeshData read;
        std::string error;
        EXPECT_TRUE(plat::ReadXFile("xof 0303txt 0032\n" + std::string(c.declaration) + mesh, read, error))
            << c.name << ": " << error;
        EXPECT_EQ(read.FaceCount(), 1u) << c.name;
    }
}

TEST(XFile, CornerWithASecondNormalGetsItsOwnVertex) {
    // Two faces share the edge 0-1 but give those corners different normals (a hard edge).
    const std::string file =
        "xof 0303txt 0032\n"
        "Mesh { 4; 0;0;0;, 1;0;0;, 0;1;0;, 0;0;1;;\n 2; 3;0,1,2;, 3;0,1,3;;\n"
        " MeshNormals { 2; 0;0;1;, 0;1;0;; 2; 3;0,0,0;, 3;1,1,1;; }\n"
        "}\n";
    const MeshData mesh = Read(file);
    ASSERT_EQ(mesh.vertices.size(), 6u);
    // The first face claims vertices 0, 1 and 2 with the first normal. The second face needs
    // corners 0 and 1 with another normal, so copies are appended after the four positions as 4
    // and 5. Position 3 had no normal yet and takes the second one in place.
    EXPECT_EQ(mesh.indices, (std::vector<std::uint16_t>{0, 1, 2, 4, 5, 3}));
    EXPECT_EQ(mesh.vertices[4].position, mesh.vertices[0].position);
    EXPECT_EQ(mesh.vertices[4].normal, (plat::Vec3{0, 1, 0}));
    EXPECT_EQ(mesh.vertices[0].normal, (plat::Vec3{0, 0, 1}));
}

TEST(XFile, ShortMaterialIndexListRepeatsItsLastEntry) {
    const std::string file =
        "xof 0303txt 0032\n"
        "Mesh { 3; 0;0;0;, 1;0;0;, 0;0;1;;\n 3; 3;0,1,2;, 3;0,1,2;, 3;0,1,2;;\n"
        " MeshMaterialList { 2; 2; 0, 1;; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; }"
        " Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } }\n"
        "}\n";
    // Three faces but only two indices, 0 and 1: the third face repeats the 1.
    EXPECT_EQ(Read(file).faceMaterials, (std::vector<std::uint32_t>{0, 1, 1}));
}

TEST(XFile, MeshWithoutMaterialListHasNoSubsets) {
    xfixture::Model model = xfixture::QuadAndTriangle();
    model.materials.clear();
    const MeshData mesh = Read(xfixture::TextFile(model));
    EXPECT_TRUE(mesh.materials.empty());
    // The quad gives two triangles and the triangle one, and each of the three is marked as having
    // no material.
    EXPECT_EQ(mesh.faceMaterials, (std::vector<std::uint32_t>(3, plat::kNoMaterial)));
}

TEST(XFile, CompressedFilesAreRefusedWithAReason) {
    // The text and binary compressed forms are recognised by the header alone; the bytes after it
    // are only filler.
    EXPECT_EQ(ReadError("xof 0303tzip0032\x01\x02\x03"), "compressed .x files are not supported");
    EXPECT_EQ(ReadError("xof 0303bzip0032\x01\x02\x03"), "compressed .x files are not supported");
}

TEST(XFile, EveryTruncationOfAValidFileFails) {
    const xfixture::Model model = xfixture::QuadAndTriangle();
    for (const std::string& file : {xfixture::TextFile(model), xfixture::BinaryFile(model, false)}) {
        // Text ends with "}\n": dropping only the line break still leaves a whole file.
        const std::size_t whole = file.back() == '\n' ? file.size() - 1 : file.size();
        // Tries each proper prefix, starting with the empty file. The binary form ends in a
        // closing token, not a line break, so even losing its last byte must be an error.
        for (std::size_t length = 0; length < whole; ++length) {
            MeshData mesh;
            std::string error;
            EXPECT_FALSE(plat::ReadXFile(file.substr(0, length), mesh, error)) << "length " << length;
        }
    }
}

// Builds a file around a single mesh from its parts. A case can then spoil one part and keep the
// others valid, so that the failure comes from the part it names.
std::string OneTriangle(const std::string& vertices, const std::string& faces, const std::string& children = "") {
    return "xof 0303txt 0032\nMesh {\n" + vertices + "\n" + faces + "\n" + children + "}\n";
}

TEST(XFile, MalformedAndHostileTextFilesFail) {
    const std::string vertices = "3; 0;0;0;, 1;0;0;, 0;0;1;;";
    const std::string faces = "1; 3;0,1,2;;";
    // Some values sit just past a limit: 1e39 is beyond the largest float, about 3.4e38, and
    // becomes infinite. 4000000000 still fits an unsigned 32-bit count but promises far more data
    // than the file holds. The twenty nines exceed the 64-bit range, which ends near 1.8e19.
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"no header", "Mesh { }"},
        {"unknown format", "xof 0303abc 0032Mesh {}"},
        {"no mesh", "xof 0303txt 0032\nHeader { 1; 0; 1; }\n"},
        {"index out of range", OneTriangle(vertices, "1; 3;0,1,3;;")},
        {"face with two corners", OneTriangle(vertices, "1; 2;0,1;;")},
        {"NaN coordinate", OneTriangle("3; nan;0;0;, 1;0;0;, 0;0;1;;", faces)},
        {"infinite coordinate", OneTriangle("3; 1e39;0;0;, 1;0;0;, 0;0;1;;", faces)},
        {"negative count", OneTriangle("-3; 0;0;0;, 1;0;0;, 0;0;1;;", faces)},
        {"huge vertex count", OneTriangle("4000000000; 0;0;0;", faces)},
        {"huge face count", OneTriangle(vertices, "4000000000; 3;0,1,2;;")},
        {"integer beyond 64 bits", OneTriangle(vertices, "99999999999999999999; 3;0,1,2;;")},
        {"too few vertices", OneTriangle("3; 0;0;0;, 1;0;0;;", faces)},
        {"normal face count differs",
         OneTriangle(vertices, faces, "MeshNormals { 1; 0;1;0;; 2; 3;0,0,0;, 3;0,0,0;; }")},
        {"normal face size differs", OneTriangle(vertices, faces, "MeshNormals { 1; 0;1;0;; 1; 4;0,0,0,0;; }")},
        {"normal index out of range", OneTriangle(vertices, faces, "MeshNormals { 1; 0;1;0;; 1; 3;0,1,0;; }")},
        {"texture coordinate count differs", OneTriangle(vertices, faces, "MeshTextureCoords { 2; 0;0;, 1;1;; }")},
        {"material index out of range",
         OneTriangle(vertices, faces, "MeshMaterialList { 1; 1; 1;; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } }")},
        {"fewer materials than declared", OneTriangle(vertices, faces, "MeshMaterialList { 2; 1; 1;; }")},
        {"unknown material reference", OneTriangle(vertices, faces, "MeshMaterialList { 1; 1; 0;; { Missing } }")},
        {"unterminated string",
         OneTriangle(vertices, faces,
                     "MeshMaterialList { 1; 1; 0;; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; TextureFilename { \"a"
                     " } } }")},
        {"unbalanced braces", "xof 0303txt 0032\nMesh { 3; 0;0;0;, 1;0;0;, 0;0;1;; 1; 3;0,1,2;; Junk { { }\n"},
        {"unterminated GUID", "xof 0303txt 0032\ntemplate T { <1234 }\n"},
        {"stray closing brace", "xof 0303txt 0032\n}\n"},
        {"dots in place of a number", OneTriangle("3; ...;0;0;, 1;0;0;, 0;0;1;;", faces)},
        {"open-template dots outside a template", OneTriangle(vertices, faces, "[...]")},
    };
    for (const auto& c : cases) {
        MeshData mesh;
        std::string error;
        EXPECT_FALSE(plat::ReadXFile(c.file, mesh, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        // A message must stay on one line, even when the file it describes contains line breaks.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
    }
}

TEST(XFile, DeeplyNestedFramesFailWithoutExhaustingTheStack) {
    std::string file = "xof 0303txt 0032\n";
    // None of these frames is closed, but the depth limit has to be reported before the missing
    // braces are. A reader that recursed without a limit could run out of stack here.
    for (int i = 0; i < 100000; ++i) {
        file += "Frame{";
    }
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // lets the message continue with details.
    EXPECT_EQ(ReadError(file).rfind("frames nested too deeply", 0), 0u);
}

TEST(XFile, HostileBinaryFilesFail) {
    const auto header = [] { return xfixture::BinaryWriter(false); };
    std::string nanBits = header().Name("Mesh").Open().IntegerList({3}).Bytes();
    {
        xfixture::BinaryWriter w(false);
        // The list is written by hand: nine floats for three positions, the first of them NaN and
        // the other eight zero.
        w.Name("Mesh").Open().IntegerList({3}).Token(7).U32(9).Raw(std::nanf(""));
        for (int i = 0; i < 8; ++i) {
            w.Raw(0.0f);
        }
        // One face with three corners completes the mesh, so NaN is the only thing left to refuse.
        w.IntegerList({1, 3, 0, 1, 2}).Close();
        nanBits = w.Bytes();
    }
    // The lengths are chosen to catch 32-bit arithmetic: 0x40000000 entries of four bytes make
    // 2^32, which wraps to 0, and 0xFFFFFFF0 wraps as soon as a small offset is added. The half
    // token is one byte where a code takes two.
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"NaN in a float list", nanBits},
        {"list longer than the file", header().Name("Mesh").Open().Token(6).U32(0x40000000u).U32(3).Bytes()},
        {"name longer than the file", header().Token(1).U32(0xFFFFFFF0u).Bytes()},
        {"string longer than the file", header().Token(2).U32(100).Bytes()},
        {"unknown token", header().Token(999).Bytes()},
        {"half a token", header().Bytes() + "\x01"},
        {"truncated GUID", header().Token(5).U32(1).Bytes()},
    };
    for (const auto& c : cases) {
        MeshData mesh;
        std::string error;
        EXPECT_FALSE(plat::ReadXFile(c.file, mesh, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

// Writes side * side vertices, with x as the remainder and z as the quotient of the index, but
// only one triangle. The vertex count is thus tested without a large face list.
std::string GridFile(int side) {
    std::string file = "xof 0303txt 0032\nMesh {\n" + std::to_string(side * side) + ";\n";
    for (int i = 0; i < side * side; ++i) {
        file += std::to_string(i % side) + ";0;" + std::to_string(i / side) + ";,";
    }
    // Each vertex was written with a trailing comma; the last one becomes the semicolon that ends
    // the array.
    file.back() = ';';
    file += "\n1; 3;0,1," + std::to_string(side) + ";;\n}\n";
    return file;
}

TEST(XFile, MoreVerticesThanSixteenBitIndicesAddressFail) {
    // 255 * 255 = 65025 fits under the limit and 257 * 257 = 66049 does not. The first count also
    // shows that vertices no face uses are kept.
    EXPECT_EQ(Read(GridFile(255)).vertices.size(), 65025u);
    EXPECT_EQ(ReadError(GridFile(257)).rfind("mesh has more than 65535 vertices", 0), 0u);
}

TEST(XFile, SplitVerticesPastTheLimitFail) {
    // 65535 vertices are allowed, but a second normal on one corner would need a 65536th.
    std::string file = "xof 0303txt 0032\nMesh {\n65535;\n";
    for (int i = 0; i < 65535; ++i) {
        file += std::to_string(i) + ";0;0;,";
    }
    file.back() = ';';
    // The second face uses corners 0 and 2 again with the other normal, so corner 0 already asks
    // for a vertex beyond the limit. The limit must therefore be checked while splitting too, not
    // just against the declared count.
    file += "\n2; 3;0,1,2;, 3;0,2,3;;\n MeshNormals { 2; 0;1;0;, 1;0;0;; 2; 3;0,0,0;, 3;1,1,1;; }\n}\n";
    EXPECT_EQ(ReadError(file), "mesh has more than 65535 vertices");
}

TEST(XFile, MissingFileFails) {
    MeshData mesh;
    std::string error;
    // Goes through LoadXFile, which takes a path instead of the file's content, and must report a
    // file it cannot find as an ordinary error.
    EXPECT_FALSE(plat::LoadXFile("no/such/dir/mesh.x", mesh, error));
    EXPECT_EQ(error, "no such file");
}

}  // namespace
