// Output writes generated files under <root>/data/..., creating folders as needed, and remembers every path
// it wrote so that the generator can report them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Image.h"
#include "MeshBuilder.h"

namespace meshgen {

class Output {
public:
    explicit Output(std::string root) : root_(std::move(root)) {}

    // `path` is relative to the root, e.g. "data/chara/jeep/body.x".
    void Bytes(const std::string& path, const std::vector<uint8_t>& bytes);
    void Text(const std::string& path, const std::string& text);
    void Mesh(const std::string& path, const MeshBuilder& mesh);
    void Png(const std::string& path, const Image& image);
    void Jpeg(const std::string& path, const Image& image);

    const std::vector<std::string>& Written() const { return written_; }

private:
    std::string root_;
    std::vector<std::string> written_;
};

}  // namespace meshgen
