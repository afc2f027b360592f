// RIFF chunk navigation over a buffered stdio stream. All fields are little-endian.
#include "platform/riff/RiffFile.h"

#include "platform/os/FileSystem.h"

#include <optional>

namespace plat {
namespace {

// Id and size, four bytes each. The form type of a RIFF or LIST chunk is not counted here, as it
// belongs to the chunk's data.
constexpr std::uint32_t kHeaderBytes = 8;

// Chunks start on even offsets, so an odd size is followed by one pad byte: 5 takes 6 bytes, 6
// stays 6.
std::uint32_t Padded(std::uint32_t size) { return size + (size & 1u); }

}  // namespace

// Any file already open is closed first, even when the new one then fails to open.
bool RiffFile::Open(const std::string& path, std::size_t bufferSize, std::uint64_t largest, std::string* error) {
    Close();
    std::FILE* file = OpenFile(path, largest, error);
    if (file == nullptr) {
        return false;
    }
    file_.reset(file);
    const std::optional<std::uint64_t> size = FileSize(file);
    if (!size) {
        if (error) {
            *error = "its size cannot be read";
        }
        Close();
        return false;
    }
    fileSize_ = *size;
    if (bufferSize > 0) {
        buffer_ = std::make_unique<char[]>(bufferSize);
        std::setvbuf(file, buffer_.get(), _IOFBF, bufferSize);
    }
    return true;
}

void RiffFile::Close() {
    // The stream goes before the buffer, because stdio may use the memory given to setvbuf until
    // the stream is closed.
    file_.reset();
    buffer_.reset();
    fileSize_ = 0;
}

bool RiffFile::ReadU32(std::uint32_t& value) {
    unsigned char bytes[4];
    if (!file_ || std::fread(bytes, 1, sizeof bytes, file_.get()) != sizeof bytes) {
        return false;
    }
    // Built byte by byte, so the result does not depend on the host's byte order: 10 00 00 00 in
    // hex gives 16.
    value = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return true;
}

bool RiffFile::ReadHeader(RiffChunk& chunk) {
    RiffChunk found;
    if (!ReadU32(found.id) || !ReadU32(found.size)) {
        return false;
    }
    const long data = std::ftell(file_.get());
    if (data < 0) {
        return false;
    }
    // Taken before the form type is read, since the size counts those four bytes: a RIFF header at
    // 0 has its data at 8, and its first child at 12.
    found.dataOffset = static_cast<std::uint32_t>(data);
    if ((found.id == kRiffId || found.id == kListId) && !ReadU32(found.formType)) {
        return false;
    }
    chunk = found;
    return true;
}

bool RiffFile::Matches(const RiffChunk& found, const RiffChunk& wanted, RiffSearch search) {
    switch (search) {
        case RiffSearch::Next: return true;
        case RiffSearch::ChunkId: return found.id == wanted.id;
        case RiffSearch::RiffForm: return found.id == kRiffId && found.formType == wanted.formType;
        case RiffSearch::ListForm: return found.id == kListId && found.formType == wanted.formType;
    }
    return false;
}

// Searches forward from the current position among siblings; a list that does not match is skipped
// with its children. On failure chunk is unchanged, but the stream may have moved.
bool RiffFile::Descend(RiffChunk& chunk, const RiffChunk* parent, RiffSearch search) {
    if (!file_) {
        return false;
    }
    // Without a parent, the search runs until no further header can be read.
    const std::uint64_t end = parent != nullptr ? std::uint64_t{parent->dataOffset} + parent->size : UINT64_MAX;
    for (;;) {
        const long here = std::ftell(file_.get());
        if (here < 0 || static_cast<std::uint64_t>(here) + kHeaderBytes > end) {
            return false;
        }
        RiffChunk found;
        if (!ReadHeader(found)) {
            return false;
        }
        if (Matches(found, chunk, search)) {
            chunk = found;
            return true;
        }
        // With data at 20 and size 5, the next header is at 26.
        const std::uint64_t next = std::uint64_t{found.dataOffset} + Padded(found.size);
        if (next > end || Seek(static_cast<long>(next), SeekFrom::Start) < 0) {
            return false;
        }
    }
}

// Works from the chunk's own offset, however much of it was read.
bool RiffFile::Ascend(const RiffChunk& chunk) {
    const std::uint64_t next = std::uint64_t{chunk.dataOffset} + Padded(chunk.size);
    return Seek(static_cast<long>(next), SeekFrom::Start) >= 0;
}

long RiffFile::Seek(long offset, SeekFrom from) {
    if (!file_) {
        return -1;
    }
    int whence = SEEK_SET;
    switch (from) {
        case SeekFrom::Start: whence = SEEK_SET; break;
        case SeekFrom::Current: whence = SEEK_CUR; break;
        case SeekFrom::End: whence = SEEK_END; break;
    }
    if (std::fseek(file_.get(), offset, whence) != 0) {
        return -1;
    }
    return std::ftell(file_.get());
}

std::size_t RiffFile::Read(std::span<std::byte> destination) {
    if (!file_ || destination.empty()) {
        return 0;
    }
    return std::fread(destination.data(), 1, destination.size(), file_.get());
}

// The sum is 64-bit so that it cannot wrap; a missing pad byte does not matter.
bool RiffFile::HoldsWhole(const RiffChunk& chunk) const {
    return file_ && std::uint64_t{chunk.dataOffset} + chunk.size <= fileSize_;
}

}  // namespace plat
