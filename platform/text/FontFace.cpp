// Finding an installed face for a face name through fontconfig, with the Japanese glyphs the game's texts need.
#include "platform/text/FontFace.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace plat {
namespace {

// Characters that a face must have for the game's texts: hiragana, katakana, a common kanji, and Latin letters
// and digits (some CJK fallback faces have no Latin at all).
constexpr FcChar32 kJapaneseProbe[] = {0x3042, 0x30A2, 0x7D42, 'A', 'z', '0'};

bool HasJapanese(FcPattern* font) {
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) return false;
    return std::all_of(std::begin(kJapaneseProbe), std::end(kJapaneseProbe),
                       [charset](FcChar32 c) { return FcCharSetHasChar(charset, c) == FcTrue; });
}

bool FileOf(FcPattern* font, std::string* path, int* index) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return false;
    *path = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(font, FC_INDEX, 0, index) != FcResultMatch) *index = 0;
    return true;
}

bool IsProportional(FcPattern* font) {
    int spacing = FC_PROPORTIONAL;
    return FcPatternGetInteger(font, FC_SPACING, 0, &spacing) != FcResultMatch || spacing == FC_PROPORTIONAL;
}

// A proportional face ("Ｐ" in its name) is best stood in for by a proportional one.
bool AsksForProportional(const std::string& faceName) {
    return faceName.find("Ｐ") != std::string::npos || faceName.find("PGothic") != std::string::npos;
}

}  // namespace

// In fontconfig's order of preference for the named face (its best match, then the sorted list): the first face
// with Japanese glyphs, proportional when the name asks for it and one is installed.
bool ResolveJapaneseFace(const std::string& faceName, std::string* path, int* index) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(faceName.c_str()));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    std::vector<FcPattern*> candidates;
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) candidates.push_back(match);
    if (FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result)) {
        for (int i = 0; i < sorted->nfont; ++i)
            if (FcPattern* font = FcFontRenderPrepare(config, pattern, sorted->fonts[i])) candidates.push_back(font);
        FcFontSetDestroy(sorted);
    }
    FcPattern* chosen = nullptr;
    for (FcPattern* font : candidates) {
        if (!HasJapanese(font)) continue;
        if (!chosen) chosen = font;
        if (!AsksForProportional(faceName) || IsProportional(font)) {
            chosen = font;
            break;
        }
    }
    const bool found = chosen && FileOf(chosen, path, index);
    for (FcPattern* font : candidates) FcPatternDestroy(font);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

}  // namespace plat
