// Chunk navigation in RIFF files made byte by byte.
#include "platform/os/FileSystem.h"
#include "platform/riff/RiffFile.h"
#include "support/RiffBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

namespace {

using namespace riffbytes;

// Builds small RIFF images in memory, writes them to a scratch file and walks them through
// RiffFile, so each expected offset and size can be counted by hand. A test enters chunks from the
// outside in: Descend fills a RiffChunk, which is then passed as the parent that bounds the next
// search. The file position is shared state: Descend leaves it at the chunk's data for ReadText,
// and Ascend moves it past the chunk. The last test needs no file and so does without the fixture.
class RiffFileTest : public ::testing::Test {
protected:
    // Each call writes to the same path, so finish with an earlier file before opening the next.
    // The check is an EXPECT because a gtest ASSERT cannot be used in a function that returns a
    // value.
    plat::RiffFile OpenBytes(const Bytes& bytes) {
        WriteFile(path_, bytes);
        plat::RiffFile file;
        EXPECT_TRUE(file.Open(path_.string(), 64, plat::kAnyFileSize));
        return file;
    }

    void TearDown() override { std::filesystem::remove_all(path_.parent_path()); }

    const std::filesystem::path path_ = scratch::MakeFolder() / "riff.bin";
};

// Shrinks the text to the count Read returns, so a short read shows up as a shorter string and not
// as trailing NUL characters.
std::string ReadText(plat::RiffFile& file, std::size_t n) {
    std::string text(n, '\0');
    const std::size_t got = file.Read(std::as_writable_bytes(std::span(text.data(), text.size())));
    text.resize(got);
    return text;
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST_F(RiffFileTest, FindsAChunkPastOddSizedOnes) {
    // "odd" has 3 bytes and a pad byte; a reader that ignores the pad lands one byte short of "abcd".
    const Bytes inner = Concat(
        {Chunk("odd ", Text("xyz")), Form("LIST", "INFO", Chunk("INAM", Text("n"))), Chunk("abcd", Text("hello"))});
    plat::RiffFile file = OpenBytes(Form("RIFF", "TEST", inner));
    plat::RiffChunk riff;
    ASSERT_TRUE(file.Descend(riff, nullptr, plat::RiffSearch::Next));
    EXPECT_EQ(riff.id, plat::kRiffId);
    EXPECT_EQ(riff.formType, plat::MakeFourCC('T', 'E', 'S', 'T'));
    // The data offset counts from the form type, right after the 4-byte id and 4-byte size.
    EXPECT_EQ(riff.dataOffset, 8u);
    plat::RiffChunk wanted;
    wanted.id = plat::MakeFourCC('a', 'b', 'c', 'd');
    ASSERT_TRUE(file.Descend(wanted, &riff, plat::RiffSearch::ChunkId));
    // The size is the chunk's own 5 bytes; the pad byte is not counted.
    EXPECT_EQ(wanted.size, 5u);
    EXPECT_EQ(ReadText(file, 5), "hello");
}

TEST_F(RiffFileTest, SearchesByFormTypeAndAscendsOutOfChunks) {
    const Bytes inner = Concat({Form("LIST", "AAAA", Chunk("one ", Text("1"))),
                                Form("LIST", "INFO", Chunk("two ", Text("22"))), Chunk("tail", Text("t"))});
    plat::RiffFile file = OpenBytes(Form("RIFF", "TEST", inner));
    plat::RiffChunk riff;
    riff.formType = plat::MakeFourCC('T', 'E', 'S', 'T');
    ASSERT_TRUE(file.Descend(riff, nullptr, plat::RiffSearch::RiffForm));
    plat::RiffChunk list;
    list.formType = plat::MakeFourCC('I', 'N', 'F', 'O');
    ASSERT_TRUE(file.Descend(list, &riff, plat::RiffSearch::ListForm));
    plat::RiffChunk two;
    ASSERT_TRUE(file.Descend(two, &list, plat::RiffSearch::Next));
    EXPECT_EQ(two.id, plat::MakeFourCC('t', 'w', 'o', ' '));
    // Leave the inner chunk first, then the list, so that the next Descend starts at "tail".
    ASSERT_TRUE(file.Ascend(two));
    ASSERT_TRUE(file.Ascend(list));
    plat::RiffChunk tail;
    ASSERT_TRUE(file.Descend(tail, &riff, plat::RiffSearch::Next));
    EXPECT_EQ(tail.id, plat::MakeFourCC('t', 'a', 'i', 'l'));
    EXPECT_EQ(ReadText(file, 1), "t");
}

TEST_F(RiffFileTest, SearchStopsAtTheParentsEnd) {
    // "late" lies behind the RIFF chunk: searching inside the RIFF chunk must not find it.
    const Bytes bytes = Concat({Form("RIFF", "TEST", Chunk("fmt ", Text("ab"))), Chunk("late", Text("zz"))});
    // The RIFF chunk takes 8 + 4 + 8 + 2 = 22 bytes, so "late" begins exactly at its end.
    plat::RiffFile file = OpenBytes(bytes);
    plat::RiffChunk riff;
    ASSERT_TRUE(file.Descend(riff, nullptr, plat::RiffSearch::Next));
    plat::RiffChunk late;
    late.id = plat::MakeFourCC('l', 'a', 't', 'e');
    EXPECT_FALSE(file.Descend(late, &riff, plat::RiffSearch::ChunkId));
    // The failed search may have moved the position, so go back to the start before searching
    // again.
    ASSERT_EQ(file.Seek(0, plat::SeekFrom::Start), 0);
    EXPECT_TRUE(file.Descend(late, nullptr, plat::RiffSearch::ChunkId)) << "outside any parent it is found";
}

TEST_F(RiffFileTest, TruncatedFilesFailWithoutReadingPastTheEnd) {
    Bytes bytes = Form("RIFF", "TEST", Chunk("data", Text("0123456789")));
    // The full image is 30 bytes with the data at offset 20; cut to 24, it keeps 4 of the 10 bytes
    // the header still claims.
    bytes.resize(bytes.size() - 6);
    plat::RiffFile file = OpenBytes(bytes);
    plat::RiffChunk riff;
    ASSERT_TRUE(file.Descend(riff, nullptr, plat::RiffSearch::Next));
    plat::RiffChunk data;
    ASSERT_TRUE(file.Descend(data, &riff, plat::RiffSearch::Next));
    EXPECT_EQ(data.size, 10u);
    EXPECT_EQ(ReadText(file, 10), "0123") << "only what the file holds";
    plat::RiffChunk none;
    EXPECT_FALSE(file.Descend(none, nullptr, plat::RiffSearch::Next));

    // Six bytes hold the id and only half of the size field.
    plat::RiffFile header = OpenBytes(Bytes{'R', 'I', 'F', 'F', 4, 0});
    EXPECT_FALSE(header.Descend(riff, nullptr, plat::RiffSearch::Next)) << "a cut chunk header";
}

TEST_F(RiffFileTest, ASizeBeyondTheFileIsNotHeldWhole) {
    const Bytes whole = Form("RIFF", "TEST", Chunk("data", Text("0123456789")));
    Bytes cut = whole;
    cut.resize(cut.size() - 1);
    Bytes huge = whole;
    const std::size_t sizeField = 16;  // "RIFF", size, "TEST", "data", then the data chunk's size
    // Sizes are little-endian, so F0 FF FF FF reads as 0xFFFFFFF0. Added to the data offset 20 in
    // 32 bits, it would wrap to 4 and seem to fit in the 30-byte file.
    huge[sizeField] = 0xF0;
    huge[sizeField + 1] = huge[sizeField + 2] = huge[sizeField + 3] = 0xFF;
    const struct {
        const char* name;
        Bytes bytes;
        bool held;
    } cases[] = {{"whole", whole, true}, {"one byte short", cut, false}, {"0xFFFFFFF0 bytes", huge, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plat::RiffFile file = OpenBytes(c.bytes);
        plat::RiffChunk riff;
        plat::RiffChunk data;
        ASSERT_TRUE(file.Descend(riff, nullptr, plat::RiffSearch::Next));
        ASSERT_TRUE(file.Descend(data, &riff, plat::RiffSearch::Next));
        EXPECT_EQ(file.HoldsWhole(data), c.held);
        file.Close();
        EXPECT_FALSE(file.HoldsWhole(data)) << "a closed file holds nothing";
    }
}

// A failed Open leaves the file closed, and later calls report that through their return values:
// false, -1 and 0 bytes.
TEST(RiffFileOpen, MissingFileAndClosedFile) {
    plat::RiffFile file;
    EXPECT_FALSE(file.Open("no/such/file.wav", 64, plat::kAnyFileSize));
    EXPECT_FALSE(file.IsOpen());
    plat::RiffChunk chunk;
    EXPECT_FALSE(file.Descend(chunk, nullptr, plat::RiffSearch::Next));
    EXPECT_EQ(file.Seek(0, plat::SeekFrom::Start), -1);
    std::array<std::byte, 4> bytes{};
    EXPECT_EQ(file.Read(bytes), 0u);
}

}  // namespace
