// Generated images are read back through the game's own image decoder, so a file it could not read fails here.
#include "MediaSupport.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "platform/gfx/ImageDecoder.h"

namespace media_test {

// The caller keeps the rectangle inside the image, since Alpha indexes rgba without a bounds
// check. An empty rectangle gives 0, the same as a fully transparent one.
uint8_t LoadedImage::MaxAlpha(int x0, int y0, int x1, int y1) const {
    uint8_t most = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) most = std::max(most, Alpha(x, y));
    return most;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

LoadedImage LoadImage(const std::string& path) {
    LoadedImage image;
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    plat::DecodedImage decoded;
    // A missing file and a zero-length one both arrive here as no bytes.
    if (bytes.empty()) {
        image.error = "cannot be read";
        return image;
    }
    if (!plat::DecodeImage(bytes.data(), bytes.size(), &decoded, &image.error) || decoded.images.empty()) return image;
    image.width = static_cast<int>(decoded.info.width);
    image.height = static_cast<int>(decoded.info.height);
    image.rgba = decoded.images[0];
    return image;
}

std::string FileStem(const std::string& path) {
    // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the name starts at the
    // front of the path. For "data/effect/Smoke02.png" start is 12 and the dot is at 19, so 7
    // characters are kept.
    const size_t start = path.rfind('/') + 1;
    std::string stem = path.substr(start, path.rfind('.') - start);
    for (char& c : stem)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return stem;
}

}  // namespace media_test
