#include "Output.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "XFileWriter.h"

namespace meshgen {

void Output::Bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::filesystem::path full = std::filesystem::path(root_) / path;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream file(full, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + full.string());
  written_.push_back(path);
}

void Output::Text(const std::string& path, const std::string& text) {
  Bytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

void Output::Mesh(const std::string& path, const MeshBuilder& mesh) {
  // The .x frame name is the file name without folder and extension, made of identifier characters.
  std::string name = std::filesystem::path(path).stem().string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  Text(path, WriteXFile(mesh, name));
}

void Output::Png(const std::string& path, const Image& image) { Bytes(path, image.EncodePng()); }

void Output::Jpeg(const std::string& path, const Image& image) { Bytes(path, image.EncodeJpeg(92)); }

}  // namespace meshgen
