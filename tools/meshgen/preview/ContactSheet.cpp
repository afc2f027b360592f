// contactsheet <data root> <textures.png> <meshes.png>: one picture of every texture under data/ (over a
// checkerboard, so alpha shows) and one of every mesh, read by the game's .x reader and drawn by a small
// software renderer with toon bands and back-face culling (a face wound the wrong way shows as a hole). The
// vehicles also appear assembled by their data-file offsets. A person looks at the sheets; nothing reads them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/gfx/ImageDecoder.h"
#include "platform/log/Log.h"

#include "../Geometry.h"
#include "../Image.h"
#include "contentkit/ImageFiles.h"
#include "engine/util/SplitString.h"
#include "platform/mesh/MeshRayTree.h"
#include "platform/mesh/XFile.h"

namespace fs = std::filesystem;
using namespace meshgen;

namespace {

// Pixels are four bytes each, row by row, so pixel (x, y) starts at (y * width + x) * 4. A width
// of 0 marks a picture that could not be loaded, and callers test for that.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

// Decoded by the game's own image reader.
Picture LoadPicture(const std::string& path) {
    Picture p;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return p;
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    plat::DecodedImage image;
    std::string error;
    // A file that cannot be opened or decoded gives the empty picture rather than an exception, so
    // one bad texture does not stop the sheet. Of a file with several images the first is used.
    if (!plat::DecodeImage(bytes.data(), bytes.size(), &image, &error) || image.images.empty()) return p;
    p.width = static_cast<int>(image.info.width);
    p.height = static_cast<int>(image.info.height);
    p.rgba = image.images[0];
    return p;
}

void WritePng(const Image& image, const std::string& out_path) {
    contentkit::WriteFileBytes(out_path, image.EncodePng());
}

// Searches the subfolders too. Extensions are compared exactly, dot and case included, so ".PNG"
// does not match ".png".
std::vector<std::string> FilesWithExtensions(const std::string& root, const std::vector<std::string>& extensions) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end())
            files.push_back(entry.path().string());
    }
    // Directory order is unspecified. Sorting keeps the printed numbers stable, and --view picks a
    // mesh by such a number.
    std::sort(files.begin(), files.end());
    return files;
}

void TextureSheet(const std::string& root, const std::string& out_path) {
    const std::vector<std::string> files = FilesWithExtensions(root, {".png", ".jpg"});
    constexpr int kCell = 200, kColumns = 8;
    // Rounds up so a part-filled row still gets its space: 17 files give (17 + 7) / 8 = 3 rows.
    // With no files the height below is still one row.
    const int rows = static_cast<int>((files.size() + kColumns - 1) / kColumns);
    Image sheet(kCell * kColumns, std::max(1, rows) * kCell, Rgb(40, 40, 48));
    for (size_t i = 0; i < files.size(); ++i) {
        std::printf("texture %zu: %s\n", i, files[i].c_str());
        const Picture p = LoadPicture(files[i]);
        // The cell stays blank but the number is used up, so the printed list still matches the
        // positions on the sheet.
        if (p.width == 0) continue;
        const int ox = static_cast<int>(i % kColumns) * kCell + 4, oy = static_cast<int>(i / kColumns) * kCell + 4;
        // The longer side is fitted to 192 pixels, the cell less a margin of 4 on each side. A 512
        // x 256 texture gets scale 0.375 and becomes 192 x 96; a 64 x 64 one is enlarged three
        // times. The lower limit of 1 below keeps very thin textures visible.
        const float scale = static_cast<float>(kCell - 8) / static_cast<float>(std::max(p.width, p.height));
        const int w = std::max(1, static_cast<int>(p.width * scale)),
                  h = std::max(1, static_cast<int>(p.height * scale));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Goes back from sheet pixel to source pixel and takes the nearest one without
                // filtering. The min guards against rounding that would step past the last column
                // or row.
                const int sx = std::min(p.width - 1, static_cast<int>(x / scale));
                const int sy = std::min(p.height - 1, static_cast<int>(y / scale));
                const unsigned char* px = &p.rgba[(static_cast<size_t>(sy) * p.width + sx) * 4];
                const float checker = ((x / 8 + y / 8) % 2) ? 0.75f : 0.55f;
                const float a = px[3] / 255.0f;
                // Blends the texture over the checkerboard by its alpha: 255 hides the squares, 0
                // shows them unchanged. The result itself is opaque.
                sheet.At(ox + x, oy + y) = {px[0] / 255.0f * a + checker * (1 - a),
                                            px[1] / 255.0f * a + checker * (1 - a),
                                            px[2] / 255.0f * a + checker * (1 - a), 1};
            }
        }
    }
    WritePng(sheet, out_path);
}

// One mesh file and where it stands. The path is relative to the root, since Draw puts the root in
// front of it.
struct Placed {
    std::string path;
    Transform transform;
};

// A fixed camera for the stage views; items without one are framed by their bounds.
struct View {
    Vec3 eye, target;
};

// Draws one item into a square cell of a shared image. The depth buffer is cleared only in the
// constructor and the camera is set by Draw, so each cell gets a renderer of its own. The target
// image is held by reference and must outlive the renderer.
class Renderer {
public:
    Renderer(Image& target, int ox, int oy, int size) : target_(target), ox_(ox), oy_(oy), size_(size) {
        depth_.assign(static_cast<size_t>(size) * size, 1e30f);
    }

    // Works in two passes: it first loads the parts and gathers their placed triangles and bounds,
    // because the camera may depend on the bounds of the whole item, then rasterises the
    // triangles. With a view given, the bounds do not affect the camera.
    void Draw(const std::vector<Placed>& parts, const std::string& root, const View* view = nullptr) {
        struct Tri {
            Vec3 p[3];
            float uv[3][2];
            Vec3 n[3];
            const plat::MeshMaterial* material;
            const Picture* texture;
        };
        std::vector<Tri> tris;
        // Sized once and never grown, because the triangles keep pointers to the materials inside
        // these meshes until the last one has been drawn.
        std::vector<plat::MeshData> meshes(parts.size());
        Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
        for (size_t k = 0; k < parts.size(); ++k) {
            std::string error;
            if (!plat::LoadXFile(root + "/" + parts[k].path, meshes[k], error)) {
                std::printf("  %s: %s\n", parts[k].path.c_str(), error.c_str());
                // A part that fails to load is reported and left out; the rest of the item is
                // still drawn.
                continue;
            }
            const plat::MeshData& m = meshes[k];
            const std::string folder = fs::path(root + "/" + parts[k].path).parent_path().string();
            for (size_t f = 0; f < m.FaceCount(); ++f) {
                Tri t{};
                const uint32_t mat = m.faceMaterials[f];
                // A face whose material index is out of range gets no material, and Raster then
                // draws it plain white.
                t.material = mat < m.materials.size() ? &m.materials[mat] : nullptr;
                // Texture names are taken relative to the folder of the .x file that uses them.
                t.texture = t.material && !t.material->textureFile.empty()
                    ? Texture(folder + "/" + t.material->textureFile)
                    : nullptr;
                for (int c = 0; c < 3; ++c) {
                    const plat::MeshVertex& v = m.vertices[m.indices[f * 3 + c]];
                    t.p[c] = parts[k].transform.Point({v.position.x, v.position.y, v.position.z});
                    t.n[c] = parts[k].transform.Normal({v.normal.x, v.normal.y, v.normal.z});
                    t.uv[c][0] = v.uv.x;
                    t.uv[c][1] = v.uv.y;
                    // The bounds use the transformed points, so they cover the assembled item and
                    // not each part around its own origin.
                    lo = {std::min(lo.x, t.p[c].x), std::min(lo.y, t.p[c].y), std::min(lo.z, t.p[c].z)};
                    hi = {std::max(hi.x, t.p[c].x), std::max(hi.y, t.p[c].y), std::max(hi.z, t.p[c].z)};
                }
                tris.push_back(t);
            }
        }
        if (tris.empty()) return;
        const Vec3 centre = (lo + hi) * 0.5f;
        // Half the diagonal of the box is the radius of a sphere around the item. The lower limit
        // keeps the eye away from the centre when the mesh is tiny or a single point.
        const float radius = std::max(0.05f, Length(hi - lo) * 0.5f);
        // At 2.9 radii the sphere spans asin(1 / 2.9), about 20.2 degrees, to each side. That
        // almost exactly fills the 20 degree half angle used for the focal length below.
        eye_ = view ? view->eye : centre + Normalize(Vec3{-0.62f, 0.5f, 0.72f}) * (radius * 2.9f);
        forward_ = Normalize((view ? view->target : centre) - eye_);
        // World up crossed with forward gives right, so looking along +z puts +x on the right. The
        // view must not point straight up or down, as the cross product would then be zero.
        right_ = Normalize(Cross(Vec3{0, 1, 0}, forward_));
        up_ = Cross(forward_, right_);
        // The angle is half the field of view: a point that far off the axis lands on the edge of
        // the cell. A cell of 320 pixels at 20 degrees gives 160 / 0.364, about 440.
        focal_ = static_cast<float>(size_) * 0.5f / std::tan(Radians(view ? 32 : 20));
        for (const Tri& t : tris) Raster(t.p, t.n, t.uv, t.material, t.texture);
    }

private:
    // Loads each path once per renderer. A failed load is cached as well, with width 0, and comes
    // back as null each time. Map entries do not move on insertion, so pointers already handed out
    // stay valid while more textures are added.
    const Picture* Texture(const std::string& path) {
        auto it = textures_.find(path);
        if (it == textures_.end()) it = textures_.emplace(path, LoadPicture(path)).first;
        return it->second.width > 0 ? &it->second : nullptr;
    }

    // Projects one triangle and fills the pixels whose centres it covers, with a depth test per
    // pixel. Draw must have set the eye, the axes and the focal length before this.
    void Raster(const Vec3 p[3], const Vec3 n[3], const float uv[3][2], const plat::MeshMaterial* material,
                const Picture* texture) {
        const Vec3 face = Cross(p[1] - p[0], p[2] - p[0]);
        if (Dot(face, eye_ - p[0]) <= 0) return;  // back face: culled as the game culls
        float sx[3], sy[3], iz[3];
        for (int c = 0; c < 3; ++c) {
            const Vec3 d = p[c] - eye_;
            const float z = Dot(d, forward_);
            // There is no clipping against the near plane: one corner behind the eye or closer
            // than 0.01 drops the whole triangle, which keeps the division below within bounds.
            if (z < 0.01f) return;
            // The inverse depth is kept because it changes linearly across the screen, which z
            // itself does not.
            iz[c] = 1.0f / z;
            sx[c] = static_cast<float>(size_) * 0.5f + Dot(d, right_) * iz[c] * focal_;
            // Subtracted where x is added, because image rows count downwards while up_ points
            // upwards.
            sy[c] = static_cast<float>(size_) * 0.5f - Dot(d, up_) * iz[c] * focal_;
        }
        const float area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
        // This is twice the signed area on screen. A triangle seen nearly edge-on is skipped,
        // since the weights below divide by it.
        if (std::fabs(area) < 1e-6f) return;
        // Limits the loops to the box around the triangle, cut to the cell, so nothing spills into
        // the neighbouring cells.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({sx[0], sx[1], sx[2]}))));
        const int x1 = std::min(size_ - 1, static_cast<int>(std::ceil(std::max({sx[0], sx[1], sx[2]}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({sy[0], sy[1], sy[2]}))));
        const int y1 = std::min(size_ - 1, static_cast<int>(std::ceil(std::max({sy[0], sy[1], sy[2]}))));
        const Vec3 light = Normalize(Vec3{-0.45f, 0.8f, 0.4f});
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                float w[3];
                // Each weight is the area opposite its corner as a share of the whole. Numerator
                // and area change sign together, so inside the triangle the weights are positive
                // for either winding on screen.
                w[0] = ((sx[1] - px) * (sy[2] - py) - (sx[2] - px) * (sy[1] - py)) / area;
                w[1] = ((sx[2] - px) * (sy[0] - py) - (sx[0] - px) * (sy[2] - py)) / area;
                w[2] = 1 - w[0] - w[1];
                if (w[0] < 0 || w[1] < 0 || w[2] < 0) continue;
                const float inv_z = w[0] * iz[0] + w[1] * iz[1] + w[2] * iz[2];
                const float z = 1.0f / inv_z;
                float& depth = depth_[static_cast<size_t>(y) * size_ + x];
                // At equal depth the earlier triangle stays, so a pixel on a shared edge is not
                // painted twice.
                if (z >= depth) continue;
                depth = z;
                float pw[3];
                // Corrects the screen weights for perspective. Halfway on screen between corners
                // at depth 1 and 3, inv_z is 0.5 + 0.167 = 0.667 and z is 1.5, so the weights
                // become 0.75 and 0.25: the near corner counts for more.
                for (int c = 0; c < 3; ++c) pw[c] = w[c] * iz[c] * z;
                const Vec3 normal = Normalize(n[0] * pw[0] + n[1] * pw[1] + n[2] * pw[2]);
                Color base{1, 1, 1, 1};
                if (material) base = {material->diffuse.r, material->diffuse.g, material->diffuse.b, 1};
                if (texture) {
                    const float u = uv[0][0] * pw[0] + uv[1][0] * pw[1] + uv[2][0] * pw[2];
                    const float v = uv[0][1] * pw[0] + uv[1][1] * pw[1] + uv[2][1] * pw[2];
                    int tx = static_cast<int>(std::floor(u * texture->width)) % texture->width;
                    int ty = static_cast<int>(std::floor(v * texture->height)) % texture->height;
                    // The remainder keeps the sign of its left side, so coordinates below 0 need
                    // this to repeat the texture. At width 256 a u of -0.25 gives -64 and then
                    // column 192.
                    if (tx < 0) tx += texture->width;
                    if (ty < 0) ty += texture->height;
                    const unsigned char* t = &texture->rgba[(static_cast<size_t>(ty) * texture->width + tx) * 4];
                    // The texture is multiplied by the material colour. Its alpha is ignored here,
                    // so transparent texels are drawn solid.
                    base = {base.r * t[0] / 255.0f, base.g * t[1] / 255.0f, base.b * t[2] / 255.0f, 1};
                }
                // Maps the cosine from -1..1 to 0..1, so the bands change where the cosine is -0.2
                // and 0.4. With the constant part added, the three bands come out at about 0.74,
                // 0.88 and 0.99 of the base colour.
                const float ramp_u = 0.5f * Dot(normal, light) + 0.5f;
                const float toon = ramp_u < 0.4f ? 0.55f : ramp_u < 0.7f ? 0.8f : 1.0f;
                const float lit = 0.55f * 0.8f + 0.55f * toon;
                // Red stands for all three channels, so a coloured glow would be shown as grey.
                const float emissive = material ? material->emissive.r : 0;
                target_.At(ox_ + x, oy_ + y) = {std::min(1.0f, base.r * lit + emissive * 0.3f),
                                                std::min(1.0f, base.g * lit + emissive * 0.3f),
                                                std::min(1.0f, base.b * lit + emissive * 0.3f), 1};
            }
        }
    }

    Image& target_;
    int ox_, oy_, size_;
    std::vector<float> depth_;
    std::map<std::string, Picture> textures_;
    Vec3 eye_, forward_, right_, up_;
    float focal_ = 1;
};

Transform At(float x, float y, float z) { return Transform::Translate({x, y, z}); }

// The vehicles put together from their parts, intact and wrecked. The body comes first in each
// item: StageScene recognises a vehicle by the path of its first part, and MeshSheet prints that
// path as the item's name.
std::vector<std::vector<Placed>> Assemblies() {
    const std::string jeep = "data/chara/jeep/", tank = "data/chara/tank/", plane = "data/chara/plane/";
    std::vector<Placed> jeep_parts = {
        {jeep + "body.x", {}}, {jeep + "turret.x", At(0, 0.5f, -0.4f)}, {jeep + "gun.x", At(0, 1.0f, -0.2f)}};
    std::vector<Placed> wreck = {{jeep + "body_break.x", {}}};
    for (const auto& [x, z] :
         std::vector<std::pair<float, float>>{{-0.9f, 1.35f}, {0.9f, 1.35f}, {-0.9f, -1.0f}, {0.9f, -1.0f}}) {
        // Intact and broken wheels go to the same four places, so the two pictures can be compared
        // directly.
        jeep_parts.push_back({jeep + "tire.x", At(x, -0.6f, z)});
        wreck.push_back({jeep + "tire_break.x", At(x, -0.6f, z)});
    }
    std::vector<Placed> plane_parts = {{plane + "body.x", {}}};
    for (const Vec3& p : {Vec3{-9, 0.6f, 2.6f}, Vec3{-4.5f, 0.6f, 3}, Vec3{4.5f, 0.6f, 3}, Vec3{9, 0.6f, 2.6f}}) {
        plane_parts.push_back({plane + "prop.x", Transform::Translate(p)});
    }
    // Chained transforms apply in reading order. The barrel is tilted and moved to its mount on
    // the turret first, then gets the same turn and offset as the turret, so it follows when the
    // turret turns.
    return {jeep_parts,
            wreck,
            {{tank + "body.x", {}},
             {tank + "track.x", {}},
             {tank + "turret.x", Transform::RotateY(30).Then(At(0, 0.1f, -0.4f))},
             {tank + "barrel.x",
              Transform::RotateX(-8).Then(At(0, 0.7f, 1.3f)).Then(Transform::RotateY(30)).Then(At(0, 0.1f, -0.4f))}},
            {{tank + "body_break.x", {}}, {tank + "turret_break.x", At(0, 0.1f, -0.4f)}},
            plane_parts};
}

// Splits the file at white space, so a row must not contain blanks. A missing file gives an empty
// list, not an error.
std::vector<std::string> Entries(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> entries;
    std::string entry;
    while (file >> entry) entries.push_back(entry);
    return entries;
}

std::vector<std::string> Split(const std::string& text, const char* delimiter) {
    std::vector<std::string> fields;
    SplitString(fields, text, delimiter);
    return fields;
}

// Reads as far as the text is a number: "12abc" gives 12, and text without a number gives 0.
float Number(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

// A stage as its tables lay it out: the ground, every object row and every enemy row, each dropped onto the
// ground as the game drops them, seen from a fixed camera.
std::vector<Placed> StageScene(const std::string& root, const std::string& stage) {
    std::vector<Placed> scene;
    std::string ground_path, object_path;
    for (const std::string& e : Entries(root + "/data/txt/mapdata/" + stage + "data.txt")) {
        const auto f = Split(e, ":");
        if (f.size() >= 2 && f[0] == "ground") ground_path = f[1];
        if (f.size() >= 2 && f[0] == "object") object_path = f[1];
    }
    plat::MeshData ground;
    std::string error;
    // Without the ground nothing can be placed, so the scene stays empty.
    if (!plat::LoadXFile(root + "/" + ground_path, ground, error)) return scene;
    const plat::MeshRayTree tree(ground.vertices, ground.indices);
    // Casts a ray straight down from y = 500, so the ground has to lie below that. A hit at
    // distance 488 means a height of 12; where there is no ground the height is 0.
    auto height = [&](float x, float z) {
        const plat::RayHit hit = tree.Intersect({x, 500, z}, {0, -1, 0});
        return hit.hit ? 500 - hit.distance : 0.0f;
    };
    scene.push_back({ground_path, {}});
    std::map<std::string, std::string> meshes;
    for (const std::string& e : Entries(root + "/data/txt/mapdata/objectmeshpath.txt")) {
        const auto f = Split(e, ":");
        // The tower's entry names a folder, and its assembled mesh is added here; other entries
        // name the mesh file itself.
        if (f.size() >= 2) meshes[f[0]] = f[0] == "tower" ? f[1] + "/all.x" : f[1];
    }
    int random_rotation = 0;
    for (const std::string& e : Entries(root + "/" + object_path)) {
        const auto f = Split(e, ",");
        // Skips short rows, rows marked "//" and objects without a known mesh. The count test also
        // keeps the lookup below from adding an empty entry.
        if (f.size() < 10 || f[0] == "//" || !meshes.count(f[1])) continue;
        // Random rotations follow a fixed series, 137, 274, 51 and so on, so the same tables give
        // the same picture each time.
        const float rotation = f[4] == "random" ? static_cast<float>((random_rotation += 137) % 360) : Number(f[4]);
        const float x = Number(f[2]), z = Number(f[3]);
        // Turns the object about its own origin before moving it; the other way round it would
        // swing about the world origin. The sixth field is added to the ground height.
        scene.push_back({meshes[f[1]], Transform::RotateY(rotation).Then(At(x, height(x, z) + Number(f[5]), z))});
    }
    for (const std::string& e : Entries(root + "/data/txt/enemydata/" + stage + ".csv")) {
        const auto f = Split(e, ",");
        if (f.size() < 5 || f[0] == "//") continue;
        const float x = Number(f[1]), z = Number(f[2]);
        const Transform place = Transform::RotateY(Number(f[3]));
        for (const auto& item : Assemblies()) {
            const std::string& body = item[0].path;
            // The full file name is compared, so "jeep" finds the intact jeep and not the wreck,
            // whose body is body_break.x. A name that matches no item adds nothing.
            if (body.find("chara/" + f[0] + "/body.x") == std::string::npos) continue;
            const float lift = f[0] == "jeep" ? 0.93f : f[0] == "tank" ? 2.6f : 2.6f;
            for (const Placed& part : item) {
                // Part offset first, then the vehicle's heading, then its place in the world, so
                // the parts turn together as one vehicle. The ground is sampled once at the
                // vehicle's centre and not under each part.
                scene.push_back({part.path, part.transform.Then(place).Then(At(x, height(x, z) + lift, z))});
            }
        }
    }
    return scene;
}

// The stage name picks the table files that StageScene reads; one stage may appear several times
// with different cameras.
struct StageView {
    const char* stage;
    View view;
};

// Stage 2 is seen down its boss lane and, from a driver's height, across the basin at each ridge: looking along
// the basin most of a ridge lies beyond the sky dome, which hides the ground farther than about 1400 from the eye.
const StageView kStageViews[] = {
    {"stage01", {{40, 38, -330}, {0, 0, 80}}},
    {"stage02", {{30, 40, -250}, {0, 10, 320}}},
    {"stage02", {{0, 8, -215}, {700, 40, 150}}},
    {"stage02", {{190, 12, 290}, {-700, 40, 650}}},
    {"stage03", {{-5640, 30, -1320}, {-5750, 0, -1000}}},
    {"stage03", {{-5700, 14, -1200}, {-5750, 4, -1100}}},
};

// The assembled vehicles come first and the single files follow in sorted order. MeshSheet prints
// these positions and MeshView takes them as its index, so both must use this list.
std::vector<std::vector<Placed>> MeshItems(const std::string& root) {
    std::vector<std::vector<Placed>> items = Assemblies();
    for (const std::string& file : FilesWithExtensions(root + "/data", {".x"})) {
        // The tower's 46 pieces are shown assembled, as all.x.
        if (fs::path(file).filename().string().rfind("Parts", 0) == 0) continue;
        // Made relative again because Draw adds the root itself.
        items.push_back({{fs::relative(file, root).string(), {}}});
    }
    return items;
}

// One mesh item, large, for a closer look while modelling.
void MeshView(const std::string& root, const std::string& out_path, size_t index) {
    const std::vector<std::vector<Placed>> items = MeshItems(root);
    // An index past the end writes no picture.
    if (index >= items.size()) return;
    constexpr int kSize = 900;
    Image view(kSize, kSize, Rgb(150, 170, 190));
    Renderer renderer(view, 0, 0, kSize);
    renderer.Draw(items[index], root);
    WritePng(view, out_path);
}

// The stage views at the end of the sheet, larger.
void StageSheet(const std::string& root, const std::string& out_path) {
    constexpr int kWidth = 960, kColumns = 2;
    const int count = static_cast<int>(std::size(kStageViews));
    // Six views in two columns make three rows, a sheet of 1920 x 2880 pixels.
    Image sheet(kWidth * kColumns, kWidth * ((count + 1) / kColumns), Rgb(150, 170, 190));
    for (int i = 0; i < count; ++i) {
        std::printf("stage view %d: %s\n", i, kStageViews[i].stage);
        Renderer renderer(sheet, (i % kColumns) * kWidth, (i / kColumns) * kWidth, kWidth);
        std::vector<Placed> scene = StageScene(root, kStageViews[i].stage);
        // The stages scale the sky 16 times around the eye, 114 below it.
        const Vec3 eye = kStageViews[i].view.eye;
        scene.push_back({"data/map/sky.x", Transform::Scale(16).Then(At(eye.x, eye.y - 114, eye.z))});
        // The fixed view matters here: framing by bounds would take in the huge sky and shrink the
        // stage to a speck.
        renderer.Draw(scene, root, &kStageViews[i].view);
    }
    WritePng(sheet, out_path);
}

void MeshSheet(const std::string& root, const std::string& out_path) {
    const std::vector<std::vector<Placed>> items = MeshItems(root);
    constexpr int kCell = 320, kColumns = 6;
    // There is at least one row even when no .x files are found, since the assembled vehicles are
    // always in the list.
    const int rows = static_cast<int>((items.size() + kColumns - 1) / kColumns);
    Image sheet(kCell * kColumns, rows * kCell, Rgb(150, 170, 190));
    for (size_t i = 0; i < items.size(); ++i) {
        std::printf("mesh %zu: %s%s\n", i, items[i][0].path.c_str(), items[i].size() > 1 ? " (assembled)" : "");
        Renderer renderer(sheet, static_cast<int>(i % kColumns) * kCell, static_cast<int>(i / kColumns) * kCell, kCell);
        renderer.Draw(items[i], root);
    }
    WritePng(sheet, out_path);
}

}  // namespace

// Has two modes: three arguments write the sheets, while "--view <root> <picture> <index>" draws
// one mesh large. The flag moves the root to the second argument.
int main(int argc, char** argv) {
    const bool view = argc == 5 && std::string(argv[1]) == "--view";
    if (!view && argc != 4) {
        plat::LogError("contactsheet", "usage: contactsheet <root containing data/> <textures.png> <meshes.png>");
        return 2;
    }
    try {
        if (view) {
            // The index is the number printed by a sheet run. A negative one turns into a huge
            // size_t, which fails the range check in MeshView.
            MeshView(argv[2], argv[3], static_cast<size_t>(std::atoi(argv[4])));
            return 0;
        }
        // The texture search starts inside data, but the mesh functions take the root itself
        // because their paths already begin with "data/".
        TextureSheet(std::string(argv[1]) + "/data", argv[2]);
        MeshSheet(argv[1], argv[3]);
        std::string stages = argv[3];
        // Puts the suffix before the extension: "meshes.png" becomes "meshes_stages.png". The name
        // needs a dot, as insert throws when rfind finds none.
        stages.insert(stages.rfind('.'), "_stages");
        StageSheet(argv[1], stages);
    } catch (const std::exception& e) {
        // A missing data folder ends up here, because the directory iterator throws when it cannot
        // open its start folder.
        plat::LogError("contactsheet", "%s", e.what());
        return 1;
    }
    return 0;
}
