// Font faces from fontconfig, glyphs from FreeType into an atlas texture.
#include "platform/gfx/Font.h"

#include "platform/gfx/GfxLog.h"
#include "platform/text/FontFace.h"
#include "platform/text/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <string_view>
#include <vector>

namespace plat {
namespace {

// Text reaches the screen through one cached atlas: both measuring and drawing decode the string
// and ask GlyphFor for each character, which renders a missing glyph into the next free spot on a
// shelf. DrawText then queues one textured quad per visible glyph. The glyph map and the shelf
// position describe the same texture, so they are reset together. Create must succeed first, since
// the other methods use its face and line metrics without checking them.
constexpr int kAtlasSize = 1024;

// The characters drawn for a text. A text typed byte by byte (the mission intro types one byte every third frame)
// ends in the first bytes of a character while that character is half typed: nothing stands for it, neither a
// substitute box nor its width, until it is whole.
std::u32string DrawnCharacters(const std::string& text) {
    // With "A" and two bytes of a three-byte character, the tail is 2, so only the first 3 - 2 = 1
    // byte is decoded.
    const std::string_view whole(text);
    return DecodeUtf8(whole.substr(0, whole.size() - UnfinishedUtf8Tail(whole)));
}

}  // namespace

struct Font::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face goes first because FT_Done_FreeType also destroys the library's faces. The null
    // checks cover a Create that failed halfway.
    ~Library() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

std::unique_ptr<Font> Font::Create(const std::string& faceName, int height) {
    std::unique_ptr<Font> font(new Font());
    int index = 0;
    if (!ResolveJapaneseFace(faceName, &font->filePath_, &index)) {
        LogWarning(gl::kLogTag, "no installed font face has Japanese glyphs");
        return nullptr;
    }
    font->library_ = std::make_unique<Library>();
    if (FT_Init_FreeType(&font->library_->library) != 0 ||
        FT_New_Face(font->library_->library, font->filePath_.c_str(), index, &font->library_->face) != 0) {
        LogWarning(gl::kLogTag, "cannot read the font %s", font->filePath_.c_str());
        return nullptr;
    }
    // FreeType counts in 1/64 pixel, hence the factor 64. The zero width makes the horizontal
    // scale follow the vertical one, and zero resolutions mean the height is in pixels, not
    // points.
    FT_Size_RequestRec request{FT_SIZE_REQUEST_TYPE_CELL, 0, static_cast<FT_Long>(height) * 64, 0, 0};
    if (FT_Request_Size(font->library_->face, &request) != 0) return nullptr;
    const FT_Size_Metrics& metrics = font->library_->face->size->metrics;
    // Adding 63 before the shift rounds up to whole pixels: an ascender of 1217 gives 1280 >> 6 =
    // 20. The descender is negative, so subtracting it below adds the depth under the baseline.
    font->ascent_ = static_cast<int>((metrics.ascender + 63) >> 6);
    font->lineHeight_ = static_cast<int>((metrics.ascender - metrics.descender + 63) >> 6);
    font->atlas_ = GpuTexture::Create(kAtlasSize, kAtlasSize, 1, UsageNone, Format::A8R8G8B8, Pool::Managed);
    if (!font->atlas_) return nullptr;
    font->ResetAtlas();
    return font;
}

Font::~Font() = default;

// Old texels stay in the texture until new glyphs overwrite them. Clearing the map invalidates
// every reference GlyphFor has returned.
void Font::ResetAtlas() {
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

const Font::Glyph& Font::GlyphFor(char32_t codepoint, SpriteBatch* batch) {
    if (const auto found = glyphs_.find(codepoint); found != glyphs_.end()) return found->second;
    FT_Face face = library_->face;
    Glyph glyph;
    // If loading fails, the zero-sized glyph is still cached: it draws nothing, takes no width and
    // is not tried again.
    if (FT_Load_Char(face, codepoint, FT_LOAD_RENDER) == 0) {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        glyph.width = static_cast<int>(bitmap.width);
        glyph.height = static_cast<int>(bitmap.rows);
        glyph.left = face->glyph->bitmap_left;
        glyph.top = face->glyph->bitmap_top;
        // Rounds to the nearest pixel: 680 becomes 712 >> 6 = 11.
        glyph.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
        // The extra texel keeps neighbouring glyphs apart. At shelfX_ 1000 a width of 23 still
        // fits, while 24 gives 1025 and starts a new shelf below the tallest glyph of this one.
        if (shelfX_ + glyph.width + 1 > kAtlasSize) {
            shelfX_ = 0;
            shelfY_ += shelfHeight_ + 1;
            shelfHeight_ = 0;
        }
        if (shelfY_ + glyph.height + 1 > kAtlasSize) {
            // Full: what is queued still samples the old glyphs, so draw it before reusing the atlas.
            if (batch) batch->Flush();
            ResetAtlas();
        }
        glyph.x = shelfX_;
        glyph.y = shelfY_;
        if (glyph.width > 0 && glyph.height > 0) {
            // Colour stays white and only alpha takes the glyph's coverage. Source rows are
            // stepped by pitch, which can differ from the width.
            std::vector<std::uint8_t> bgra(static_cast<std::size_t>(glyph.width) * glyph.height * 4, 255);
            for (int y = 0; y < glyph.height; ++y)
                for (int x = 0; x < glyph.width; ++x)
                    bgra[(static_cast<std::size_t>(y) * glyph.width + x) * 4 + 3] = bitmap.buffer[y * bitmap.pitch + x];
            atlas_->UploadBgraRegion(static_cast<std::uint32_t>(glyph.x), static_cast<std::uint32_t>(glyph.y),
                                     static_cast<std::uint32_t>(glyph.width), static_cast<std::uint32_t>(glyph.height),
                                     bgra.data());
        }
        shelfX_ += glyph.width + 1;
        shelfHeight_ = std::max(shelfHeight_, glyph.height);
    }
    // Inserted after any reset, so the new entry survives the clear.
    return glyphs_.emplace(codepoint, glyph).first->second;
}

bool Font::HasGlyphs(const std::string& text) const {
    const std::u32string codes = DrawnCharacters(text);
    // Index 0 is FreeType's answer for a character the face lacks. An empty text passes.
    return std::all_of(codes.begin(), codes.end(),
                       [this](char32_t c) { return FT_Get_Char_Index(library_->face, c) != 0; });
}

Rect Font::MeasureText(const std::string& text) {
    const std::u32string codes = DrawnCharacters(text);
    if (codes.empty()) return Rect{};
    int lines = 1, width = 0, line = 0;
    for (char32_t c : codes) {
        if (c == U'\r') continue;
        if (c == U'\n') {
            ++lines;
            line = 0;
            continue;
        }
        // Sums the same rounded advances that move the pen in DrawText, so both agree on the
        // width.
        line += GlyphFor(c, nullptr).advance;
        width = std::max(width, line);
    }
    return Rect{0, 0, width, lines * lineHeight_};
}

void Font::DrawText(SpriteBatch& batch, const std::string& text, const Rect& rect, Color color) {
    const float size = static_cast<float>(kAtlasSize);
    // The pen runs along the baseline, not the top edge: with rect.top 100 and ascent 20 it is at
    // 120, and a glyph whose top is 15 starts at y 105.
    int penX = rect.left, baseline = rect.top + ascent_;
    for (char32_t c : DrawnCharacters(text)) {
        if (c == U'\r') continue;
        if (c == U'\n') {
            penX = rect.left;
            baseline += lineHeight_;
            continue;
        }
        // Passing the batch lets a full atlas draw the queued quads first. The reference is used
        // only until the next lookup, which may clear the map.
        const Glyph& g = GlyphFor(c, &batch);
        if (g.width > 0 && g.height > 0) {
            const float x0 = static_cast<float>(penX + g.left), y0 = static_cast<float>(baseline - g.top);
            batch.DrawQuad(atlas_.get(), x0, y0, x0 + static_cast<float>(g.width), y0 + static_cast<float>(g.height),
                           static_cast<float>(g.x) / size, static_cast<float>(g.y) / size,
                           static_cast<float>(g.x + g.width) / size, static_cast<float>(g.y + g.height) / size, color);
        }
        // Blank glyphs such as spaces advance the pen too, though they queue no quad.
        penX += g.advance;
    }
}

}  // namespace plat
