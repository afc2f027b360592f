// Text through FreeType, with faces found by fontconfig: measuring a text's rectangle and drawing it top-left
// aligned through the sprite batch. Lines break only at the text's own line breaks ("\n" or "\r\n"); there is
// no word wrap and no clipping. Texts are UTF-8; a text that ends in the first bytes of a character it cuts short
// (one typed byte by byte) is drawn and measured without that character until it is whole.
//
// The face is asked for by name (the game names a Japanese gothic face); fontconfig's best match is used when
// it has Japanese glyphs, and otherwise the best installed face that has them, so Japanese texts never come
// out as empty boxes. Glyphs are rendered on first use into one atlas texture. Drawing thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/GpuResources.h"
#include "platform/gfx/SpriteBatch.h"

namespace plat {

class Font {
public:
    // `height` is the character cell height in pixels (ascent plus descent). Null when no face with Japanese
    // glyphs is installed or FreeType cannot read it.
    static std::unique_ptr<Font> Create(const std::string& faceName, int height);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The rectangle the text covers when drawn at (0, 0): the widest line by the number of lines.
    Rect MeasureText(const std::string& text);
    // Draws the text with its top-left corner at (rect.left, rect.top) through the batch, which must have begun.
    void DrawText(SpriteBatch& batch, const std::string& text, const Rect& rect, Color color);

    // Whether the face has a glyph of its own for every character of the text (no substitute box).
    bool HasGlyphs(const std::string& text) const;
    const std::string& FilePath() const { return filePath_; }
    int LineHeight() const { return lineHeight_; }

private:
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;  // atlas texels
        int left = 0, top = 0;                    // bitmap offset from the pen on the baseline
        int advance = 0;
    };
    struct Library;

    Font() = default;
    const Glyph& GlyphFor(char32_t codepoint, SpriteBatch* batch);
    void ResetAtlas();

    std::unique_ptr<Library> library_;
    std::string filePath_;
    int lineHeight_ = 0;
    int ascent_ = 0;
    std::shared_ptr<GpuTexture> atlas_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace plat
