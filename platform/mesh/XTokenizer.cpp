// Tokens of the .x text and binary encodings.
#include "platform/mesh/XTokenizer.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace plat {
namespace {

// Turns the bytes of a .x file into XToken values, one per call, with the text of names and
// strings given as views into the file. Open checks the header and fixes the encoding. Next and
// Peek then both go through ReadToken, which picks the text or the binary reader, so a caller sees
// the same token kinds from either. Both readers advance the shared position_, and the binary one
// also keeps listRemaining_ between calls to hand out a list element by element. Peek parks a
// token in peeked_, which Next must empty before it reads on.
constexpr std::size_t kHeaderSize = 16;

// Token codes of the binary encoding.
enum BinaryToken : std::uint16_t {
    kTokenName = 1,
    kTokenString = 2,
    kTokenInteger = 3,
    kTokenGuid = 5,
    kTokenIntegerList = 6,
    kTokenFloatList = 7,
    kTokenOpenBrace = 10,
    kTokenCloseBrace = 11,
    kTokenOpenParen = 12,
    kTokenCloseParen = 13,
    kTokenOpenBracket = 14,
    kTokenCloseBracket = 15,
    kTokenOpenAngle = 16,
    kTokenCloseAngle = 17,
    kTokenDot = 18,
    kTokenComma = 19,
    kTokenSemicolon = 20,
    kTokenTemplate = 31,
    kTokenFirstKeyword = 40,  // WORD, DWORD, FLOAT, DOUBLE, CHAR, UCHAR, SWORD, SDWORD, VOID, LPSTR, UNICODE,
    kTokenLastKeyword = 53,   // CSTRING, ARRAY
};

constexpr std::size_t kGuidBytes = 16;

// The token keeps a view of `what`, not a copy, so callers pass string literals, which outlive any
// token.
XToken MakeError(const char* what) { return {XTokenKind::Error, what, 0, 0.0}; }
XToken MakeKind(XTokenKind kind) { return {kind, {}, 0, 0.0}; }

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

// With '-' and '.' allowed after the first character, "Box-01.top" is one name.
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

}  // namespace

std::optional<XTokenizer> XTokenizer::Open(std::string_view file, std::string& error) {
    // The size test comes first: the fixed-offset substr calls below would throw on a file too
    // short to hold them.
    if (file.size() < kHeaderSize || file.substr(0, 4) != "xof ") {
        error = "not a .x file (no \"xof \" header)";
        return std::nullopt;
    }
    const std::string_view format = file.substr(8, 4);
    const std::string_view floatSize = file.substr(12, 4);
    if (format == "tzip" || format == "bzip") {
        error = "compressed .x files are not supported";
        return std::nullopt;
    }
    if (format != "txt " && format != "bin ") {
        error = "unknown .x format \"" + std::string(format) + "\"";
        return std::nullopt;
    }
    if (floatSize != "0032" && floatSize != "0064") {
        error = "unknown .x float size \"" + std::string(floatSize) + "\"";
        return std::nullopt;
    }
    // The float size matters only to binary lists; text numbers are parsed as double either way.
    return XTokenizer(file, format == "bin ", floatSize == "0064");
}

XTokenizer::XTokenizer(std::string_view file, bool binary, bool doubles)
    : file_(file), position_(kHeaderSize), binary_(binary), doubles_(doubles) {}

XToken XTokenizer::Next() {
    if (peeked_) {
        // Copied out before the reset, which destroys the stored token.
        XToken token = *peeked_;
        peeked_.reset();
        return token;
    }
    return ReadToken();
}

// Repeated calls return the same token until Next takes it, and the reference must not be used
// after that. Peeking already moves position_, so Position and RemainingBytes count the peeked
// token as read.
const XToken& XTokenizer::Peek() {
    if (!peeked_) {
        peeked_ = ReadToken();
    }
    return *peeked_;
}

XToken XTokenizer::ReadToken() { return binary_ ? ReadBinaryToken() : ReadTextToken(); }

void XTokenizer::SkipTextSpaceAndComments() {
    while (position_ < file_.size()) {
        const char c = file_[position_];
        const bool slashComment = c == '/' && position_ + 1 < file_.size() && file_[position_ + 1] == '/';
        if (c == '#' || slashComment) {
            // A comment on the last line may lack a newline; it then runs to the end of the file.
            const std::size_t lineEnd = file_.find('\n', position_);
            position_ = lineEnd == std::string_view::npos ? file_.size() : lineEnd + 1;
        } else if (IsSpace(c)) {
            ++position_;
        } else {
            return;
        }
    }
}

XToken XTokenizer::ReadTextToken() {
    SkipTextSpaceAndComments();
    if (position_ >= file_.size()) {
        return MakeKind(XTokenKind::End);
    }
    const char c = file_[position_];
    switch (c) {
        case '{': ++position_; return MakeKind(XTokenKind::OpenBrace);
        case '}': ++position_; return MakeKind(XTokenKind::CloseBrace);
        case ',':
        case ';': ++position_; return MakeKind(XTokenKind::Separator);
        case '<': {
            const std::size_t close = file_.find('>', position_);
            if (close == std::string_view::npos) {
                return MakeError("unterminated GUID");
            }
            // The GUID's characters are skipped, not kept: the token tells only that one was
            // there.
            position_ = close + 1;
            return MakeKind(XTokenKind::Guid);
        }
        case '"': {
            // The string ends at the next quote whatever precedes it, so a backslash is an
            // ordinary character and stays in the text. With quotes at 10 and 14 the text is the 3
            // characters from 11; adjacent quotes give an empty text.
            const std::size_t close = file_.find('"', position_ + 1);
            if (close == std::string_view::npos) {
                return MakeError("unterminated string");
            }
            XToken token = MakeKind(XTokenKind::String);
            token.text = file_.substr(position_ + 1, close - position_ - 1);
            position_ = close + 1;
            return token;
        }
        default: break;
    }
    // A sign counts as part of a number only before a digit or a dot, so "-5" and "-.5" are
    // numbers while a lone "-" ends up as Other.
    const bool signedNumber = (c == '-' || c == '+') && position_ + 1 < file_.size() &&
        (IsDigit(file_[position_ + 1]) || file_[position_ + 1] == '.');
    // A dot starts a number only before a digit (".5"); otherwise it is punctuation, as in the "[...]" that
    // declares a template open.
    const bool fraction = c == '.' && position_ + 1 < file_.size() && IsDigit(file_[position_ + 1]);
    if (IsDigit(c) || fraction || signedNumber) {
        return ReadTextNumber();
    }
    if (IsNameStart(c)) {
        const std::size_t start = position_;
        while (position_ < file_.size() && IsNameChar(file_[position_])) {
            ++position_;
        }
        XToken token = MakeKind(XTokenKind::Name);
        token.text = file_.substr(start, position_ - start);
        // Compared only once the whole name is read, so "templates" stays a Name.
        if (token.text == "template") {
            token.kind = XTokenKind::Template;
        }
        return token;
    }
    // The unknown character must be consumed, or the next call would stop at it again and the
    // caller would never reach the end.
    ++position_;
    return MakeKind(XTokenKind::Other);
}

// Gathers the characters loosely and leaves the judgement to from_chars, which has to consume all
// of them. "1.2.3" is gathered whole, from_chars stops after "1.2", and the mismatch between end
// and last makes it malformed.
XToken XTokenizer::ReadTextNumber() {
    const std::size_t start = position_;
    bool isFloat = false;
    if (file_[position_] == '-' || file_[position_] == '+') {
        ++position_;
    }
    while (position_ < file_.size()) {
        const char c = file_[position_];
        // In "1e-5" the '-' follows the 'e' and belongs to the number; in "1-5" it ends the
        // integer 1 and starts the next token.
        const bool exponentSign =
            (c == '-' || c == '+') && (file_[position_ - 1] == 'e' || file_[position_ - 1] == 'E');
        if (c == '.' || c == 'e' || c == 'E' || exponentSign) {
            isFloat = true;
        } else if (!IsDigit(c)) {
            break;
        }
        ++position_;
    }
    // from_chars takes no leading '+'.
    const std::size_t digitsStart = file_[start] == '+' ? start + 1 : start;
    const char* first = file_.data() + digitsStart;
    const char* last = file_.data() + position_;
    XToken token = MakeKind(isFloat ? XTokenKind::Float : XTokenKind::Integer);
    if (isFloat) {
        const auto [end, ec] = std::from_chars(first, last, token.number);
        // A value beyond the range of double, such as 1e999, is reported through ec and fails here
        // too.
        if (ec != std::errc() || end != last || !std::isfinite(token.number)) {
            return MakeError("malformed number");
        }
        return token;
    }
    const auto [end, ec] = std::from_chars(first, last, token.integer);
    if (ec != std::errc() || end != last) {
        return MakeError("malformed integer");
    }
    // Integers fill both fields, so a caller that wants a real number can read `number` whether
    // the file says "1" or "1.0".
    token.number = static_cast<double>(token.integer);
    return token;
}

bool XTokenizer::ReadBytes(std::size_t count, std::string_view& bytes) {
    // Comparing with what is left, rather than adding count to position_, cannot overflow however
    // large a count the file gives. On failure nothing is consumed.
    if (count > RemainingBytes()) {
        return false;
    }
    bytes = file_.substr(position_, count);
    position_ += count;
    return true;
}

bool XTokenizer::ReadU16(std::uint16_t& value) {
    std::string_view bytes;
    if (!ReadBytes(2, bytes)) {
        return false;
    }
    // The casts to unsigned char keep bytes of 0x80 and above from turning negative. The low byte
    // comes first: 34 12 reads as 0x1234.
    value =
        static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8));
    return true;
}

bool XTokenizer::ReadU32(std::uint32_t& value) {
    std::string_view bytes;
    if (!ReadBytes(4, bytes)) {
        return false;
    }
    value = 0;
    // Runs from the last byte to the first because the lowest byte is stored first: 01 02 00 00
    // gives 0x0201, which is 513.
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    }
    return true;
}

// Must be called only while listRemaining_ is above zero, since the unsigned count would wrap. The
// elements have no token codes of their own; the list's code decides their kind.
XToken XTokenizer::ReadBinaryListElement() {
    --listRemaining_;
    XToken token = MakeKind(listOfFloats_ ? XTokenKind::Float : XTokenKind::Integer);
    if (!listOfFloats_) {
        std::uint32_t value = 0;
        if (!ReadU32(value)) {
            return MakeError("truncated integer list");
        }
        // Widened without a sign: FF FF FF FF becomes 4294967295, not -1.
        token.integer = value;
        token.number = value;
        return token;
    }
    std::string_view bytes;
    if (!ReadBytes(doubles_ ? 8 : 4, bytes)) {
        return MakeError("truncated float list");
    }
    // The file is little-endian, as is every machine the game runs on.
    if (doubles_) {
        double value = 0.0;
        // Copied with memcpy because the value may start at any byte offset, where reading through
        // a double pointer could be misaligned.
        std::memcpy(&value, bytes.data(), sizeof value);
        token.number = value;
    } else {
        float value = 0.0f;
        std::memcpy(&value, bytes.data(), sizeof value);
        token.number = value;
    }
    if (!std::isfinite(token.number)) {
        return MakeError("non-finite float");
    }
    return token;
}

XToken XTokenizer::ReadBinaryToken() {
    // Has to come before anything else: inside a list the next bytes are raw values, and reading
    // them as a token code would lose the place in the file.
    if (listRemaining_ > 0) {
        return ReadBinaryListElement();
    }
    // Running out exactly between tokens is the normal end; a single leftover byte is a truncated
    // token instead.
    if (RemainingBytes() == 0) {
        return MakeKind(XTokenKind::End);
    }
    std::uint16_t code = 0;
    if (!ReadU16(code)) {
        return MakeError("truncated token");
    }
    switch (code) {
        case kTokenName:
        case kTokenString: {
            std::uint32_t length = 0;
            std::string_view text;
            // The length must be read first, as it sets how many bytes follow; the || keeps
            // ReadBytes from running when that fails.
            if (!ReadU32(length) || !ReadBytes(length, text)) {
                return MakeError("truncated name or string");
            }
            XToken token = MakeKind(code == kTokenName ? XTokenKind::Name : XTokenKind::String);
            token.text = text;
            return token;
        }
        case kTokenInteger: {
            std::uint32_t value = 0;
            if (!ReadU32(value)) {
                return MakeError("truncated integer");
            }
            XToken token = MakeKind(XTokenKind::Integer);
            token.integer = value;
            token.number = value;
            return token;
        }
        case kTokenGuid: {
            std::string_view guid;
            // The 16 bytes are read only to get past them, so that the next token code is found
            // where it starts.
            if (!ReadBytes(kGuidBytes, guid)) {
                return MakeError("truncated GUID");
            }
            return MakeKind(XTokenKind::Guid);
        }
        case kTokenIntegerList:
        case kTokenFloatList: {
            std::uint32_t count = 0;
            if (!ReadU32(count)) {
                return MakeError("truncated list");
            }
            listOfFloats_ = code == kTokenFloatList;
            const std::size_t elementSize = listOfFloats_ && doubles_ ? 8 : 4;
            // Dividing avoids the overflow that count times elementSize could cause. With 40 bytes
            // left and 8-byte floats, 5 elements pass and 6 fail before any is handed out.
            if (count > RemainingBytes() / elementSize) {
                return MakeError("list longer than the file");
            }
            listRemaining_ = count;
            // An empty list carries no value; it reads as a separator.
            return listRemaining_ > 0 ? ReadBinaryListElement() : MakeKind(XTokenKind::Separator);
        }
        case kTokenOpenBrace: return MakeKind(XTokenKind::OpenBrace);
        case kTokenCloseBrace: return MakeKind(XTokenKind::CloseBrace);
        case kTokenComma:
        case kTokenSemicolon: return MakeKind(XTokenKind::Separator);
        case kTokenTemplate: return MakeKind(XTokenKind::Template);
        case kTokenOpenParen:
        case kTokenCloseParen:
        case kTokenOpenBracket:
        case kTokenCloseBracket:
        case kTokenOpenAngle:
        case kTokenCloseAngle:
        case kTokenDot: return MakeKind(XTokenKind::Other);
        default:
            if (code >= kTokenFirstKeyword && code <= kTokenLastKeyword) {
                return MakeKind(XTokenKind::Other);
            }
            return MakeError("unknown binary token");
    }
}

}  // namespace plat
