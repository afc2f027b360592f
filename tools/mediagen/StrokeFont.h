// The generator's own lettering: a blocky stencil face defined as centre-line strokes on a 4 x 6 grid (capitals,
// digits, some punctuation and a plain lower case), drawn with square ends and mitred corners, the capitals cut by
// stencil bridges. No installed font is involved, so the pixels are the same everywhere.
#pragma once

#include <string>

#include "Image.h"

namespace mediagen {

struct TextStyle {
    float capHeight = 40;   // pixels from baseline to cap line (stroke centres)
    float weight = 0.62f;   // stroke half-width in grid units (the cap height is 6 units)
    float tracking = 1.1f;  // extra space between letters in grid units
    bool stencil = true;    // cut the bridges
};

// Width in pixels of the text's ink, ends included.
float MeasureText(const std::string& text, const TextStyle& style);
// Draws text centred on (centreX, centreY) (the middle of the capitals), shrinking it to fit maxWidth pixels.
// Characters the face does not have are drawn as blanks. Returns the cap height actually used.
float DrawText(Mask& mask, const std::string& text, float centreX, float centreY, TextStyle style,
               float maxWidth = 1e9f);

}  // namespace mediagen
