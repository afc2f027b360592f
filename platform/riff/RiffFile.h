// Reading RIFF files chunk by chunk, the way WAV files are read: descend into a chunk (the next one, or the
// first with a given id, or a "RIFF"/"LIST" chunk of a given form type), read inside it, ascend back out.
// Chunks of odd size are followed by one pad byte, which searches and ascents step over. The file is read
// through a buffer of the size given at opening, and closed when the RiffFile goes away.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

namespace plat {

constexpr std::uint32_t MakeFourCC(char a, char b, char c, char d) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(a)) |
        static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 8 |
        static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 16 |
        static_cast<std::uint32_t>(static_cast<unsigned char>(d)) << 24;
}

inline constexpr std::uint32_t kRiffId = MakeFourCC('R', 'I', 'F', 'F');
inline constexpr std::uint32_t kListId = MakeFourCC('L', 'I', 'S', 'T');

struct RiffChunk {
    std::uint32_t id = 0;
    std::uint32_t size = 0;        // bytes of data, form type included for "RIFF" and "LIST"
    std::uint32_t formType = 0;    // "RIFF" and "LIST" chunks only
    std::uint32_t dataOffset = 0;  // file offset of the data (of the form type for "RIFF" and "LIST")
};

enum class RiffSearch {
    Next,      // whatever chunk comes next
    ChunkId,   // the first chunk whose id is the chunk's id
    RiffForm,  // the first "RIFF" chunk whose form type is the chunk's form type
    ListForm,  // the first "LIST" chunk whose form type is the chunk's form type
};

enum class SeekFrom { Start, Current, End };

class RiffFile {
public:
    RiffFile() = default;

    // Opens `path` (through the game's path resolution) for reading with an I/O buffer of `bufferSize` bytes.
    // False when it cannot be opened (a file over `largest` bytes is not), with OpenFile's reason in `error`
    // when given.
    bool Open(const std::string& path, std::size_t bufferSize, std::uint64_t largest, std::string* error = nullptr);
    bool IsOpen() const { return file_ != nullptr; }
    void Close();

    // Reads chunk headers from the current position until one matches `search` (the key is taken from
    // `chunk`), staying inside `parent` when one is given; then fills `chunk` and stands at its data (behind
    // the form type for "RIFF" and "LIST"). False when no chunk matches before the parent's or the file's end.
    bool Descend(RiffChunk& chunk, const RiffChunk* parent, RiffSearch search);
    // Moves to just behind `chunk` and its pad byte.
    bool Ascend(const RiffChunk& chunk);
    // The new offset from the start of the file, or -1 when the seek failed.
    long Seek(long offset, SeekFrom from);
    // Bytes read into `destination`: fewer than asked at the end of the file or on a read error.
    std::size_t Read(std::span<std::byte> destination);
    // Whether the file holds every data byte that `chunk`'s header claims. A damaged header can claim up to
    // 4 GiB; whoever sizes memory from a chunk asks this first.
    bool HoldsWhole(const RiffChunk& chunk) const;

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    bool ReadU32(std::uint32_t& value);
    bool ReadHeader(RiffChunk& chunk);
    static bool Matches(const RiffChunk& found, const RiffChunk& wanted, RiffSearch search);

    // Declared first so that it is destroyed last: the stream's I/O buffer must outlive the stream.
    std::unique_ptr<char[]> buffer_;
    std::unique_ptr<std::FILE, Closer> file_;
    std::uint64_t fileSize_ = 0;  // bytes, taken when the file was opened
};

}  // namespace plat
