// Splits a DirectX .x file into tokens, for the text and the binary encodings alike, so that one parser reads both.
// The 16-byte header ("xof ", version, "txt " or "bin ", float size "0032" or "0064") is checked by Open; the
// compressed encodings are refused there. Binary integer and float lists come out one element per token.
// Every read is bounds-checked: a truncated or hostile file yields an Error token, never a read past the end, and
// nothing here allocates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

enum class XTokenKind {
    End,
    Error,
    Name,
    String,
    Integer,
    Float,
    Guid,
    OpenBrace,
    CloseBrace,
    Separator,  // ',' or ';'
    Template,
    Other,  // punctuation and type keywords that only template declarations use
};

struct XToken {
    XTokenKind kind = XTokenKind::End;
    std::string_view text;     // Name and String: the characters; Error: what went wrong
    std::int64_t integer = 0;  // Integer
    double number = 0.0;       // Integer and Float (finite)
};

class XTokenizer {
public:
    // A tokenizer positioned after the header, or nothing with `error` set when the header is not that of an
    // uncompressed .x file. `file` must outlive the tokenizer.
    static std::optional<XTokenizer> Open(std::string_view file, std::string& error);

    XToken Next();
    const XToken& Peek();
    // Bytes not yet read: an upper bound on how many values the rest of the file can hold.
    std::size_t RemainingBytes() const { return file_.size() - position_; }
    std::size_t Position() const { return position_; }

private:
    XTokenizer(std::string_view file, bool binary, bool doubles);

    XToken ReadToken();
    XToken ReadTextToken();
    XToken ReadTextNumber();
    XToken ReadBinaryToken();
    XToken ReadBinaryListElement();
    void SkipTextSpaceAndComments();
    bool ReadU16(std::uint16_t& value);
    bool ReadU32(std::uint32_t& value);
    bool ReadBytes(std::size_t count, std::string_view& bytes);

    std::string_view file_;
    std::size_t position_ = 0;
    bool binary_ = false;
    bool doubles_ = false;  // binary float lists hold 8-byte values
    // Inside a binary list: elements still to come and whether they are floats.
    std::uint32_t listRemaining_ = 0;
    bool listOfFloats_ = false;
    std::optional<XToken> peeked_;
};

}  // namespace plat
