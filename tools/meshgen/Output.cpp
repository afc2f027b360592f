/*
 * Turns generated meshes, images and text into bytes and sends every one through Bytes, which
 * writes the file under the root and then records its relative path, so a path written twice is
 * listed twice.
 */
#include "Output.h"

#include <filesystem>

#include "XFileWriter.h"
#include "contentkit/ImageFiles.h"

namespace meshgen {

void Output::Bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    contentkit::WriteFileBytes((std::filesystem::path(root_) / path).string(), bytes);
    written_.push_back(path);
}

void Output::Text(const std::string& path, const std::string& text) {
    Bytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

void Output::Mesh(const std::string& path, const MeshBuilder& mesh) {
    // The .x frame name is the file name without folder and extension, made of identifier characters.
    std::string name = std::filesystem::path(path).stem().string();
    // The cast is needed because isalnum is undefined for negative char values; a stem such as
    // body-2 becomes body_2.
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    Text(path, WriteXFile(mesh, name));
}

void Output::Png(const std::string& path, const Image& image) { Bytes(path, image.EncodePng()); }

void Output::Jpeg(const std::string& path, const Image& image) { Bytes(path, image.EncodeJpeg(92)); }

}  // namespace meshgen
