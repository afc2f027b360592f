// WAV format and data reading.
#include "engine/sound/WaveReader.h"

#include <algorithm>
#include <span>

namespace {

// Parses a WAV file in stages over one open RIFF file. ReadFormat checks the outer chunk, decodes
// the format chunk and leaves the outer chunk with the caller, who needs it to find the data
// chunk; Read then copies bytes and counts that chunk's size down. The file position carries over
// between calls, so their order matters.
constexpr std::uint32_t kWaveForm = plat::MakeFourCC('W', 'A', 'V', 'E');
constexpr std::uint32_t kFormatChunk = plat::MakeFourCC('f', 'm', 't', ' ');
constexpr std::uint32_t kPcmFormatBytes = 16;

// Assembles the value low byte first, so host byte order and alignment do not matter: the bytes 44
// AC give 0xAC44, which is 44100.
std::uint16_t U16(const std::byte* p) {
    return static_cast<std::uint16_t>(std::to_integer<unsigned>(p[0]) | std::to_integer<unsigned>(p[1]) << 8);
}

std::uint32_t U32(const std::byte* p) {
    return static_cast<std::uint32_t>(U16(p)) | static_cast<std::uint32_t>(U16(p + 2)) << 16;
}

bool ReadExactly(plat::RiffFile& file, std::span<std::byte> bytes) { return file.Read(bytes) == bytes.size(); }

bool ReadFormatChunk(plat::RiffFile& file, plat::WaveFormat& format) {
    std::byte pcm[kPcmFormatBytes];
    if (!ReadExactly(file, pcm)) {
        return false;
    }
    format.formatTag = U16(pcm);
    format.channels = U16(pcm + 2);
    format.samplesPerSecond = U32(pcm + 4);
    format.averageBytesPerSecond = U32(pcm + 8);
    format.blockAlign = U16(pcm + 12);
    format.bitsPerSample = U16(pcm + 14);
    // Plain PCM ends after these 16 bytes; for other tags a 2-byte count follows, and then that
    // many extra bytes.
    if (format.formatTag == plat::kWaveFormatPcm) {
        return true;
    }
    std::byte extraSize[2];
    if (!ReadExactly(file, extraSize)) {
        return false;
    }
    format.extra.resize(U16(extraSize));
    return ReadExactly(file, format.extra);
}

}  // namespace

bool WaveReader::ReadFormat(plat::RiffFile& file, plat::RiffChunk& riff, std::unique_ptr<plat::WaveFormat>& format) {
    format.reset();
    if (!file.Descend(riff, nullptr, plat::RiffSearch::Next)) {
        return false;
    }
    if (riff.id != plat::kRiffId || riff.formType != kWaveForm) {
        return false;
    }
    plat::RiffChunk chunk;
    chunk.id = kFormatChunk;
    if (!file.Descend(chunk, &riff, plat::RiffSearch::ChunkId) || chunk.size < kPcmFormatBytes) {
        return false;
    }
    auto read = std::make_unique<plat::WaveFormat>();
    if (!ReadFormatChunk(file, *read) || !file.Ascend(chunk)) {
        return false;
    }
    // Handed over only after every step has succeeded, so a failure leaves the null set at the
    // top.
    format = std::move(read);
    return true;
}

bool WaveReader::Read(plat::RiffFile& file, std::uint32_t size, std::byte* destination, plat::RiffChunk& data,
                      std::uint32_t& read) {
    read = 0;
    // With 4096 bytes asked for and 1000 left, 1000 are read and the remaining size becomes 0; a
    // further call then asks for 0 bytes. A short read leaves the remaining size unchanged and
    // `read` at 0.
    const std::uint32_t wanted = std::min(size, data.size);
    if (!ReadExactly(file, std::span<std::byte>(destination, wanted))) {
        return false;
    }
    data.size -= wanted;
    read = wanted;
    return true;
}

void WaveReader::Close(plat::RiffFile& file, std::unique_ptr<plat::WaveFormat>& format) {
    file.Close();
    format.reset();
}
