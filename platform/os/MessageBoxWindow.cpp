// The message box window: layout, drawing and its modal event loop.
#include "platform/os/MessageBoxWindow.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/os/SystemEvents.h"
#include "platform/os/WindowFrame.h"
#include "platform/os/WindowNative.h"
#include "platform/text/FontFace.h"
#include "platform/text/Utf8.h"

namespace plat {

namespace {

// Measures a message, lays out a window around it, paints it in software and runs a private event
// loop until a button is chosen. BoxLayout wraps the text and fixes the rectangles, Canvas holds
// the pixels that Present copies to the window, and RunMessageBoxWindow ties them together. The
// process-wide font face is shared and its size is changeable state, so code asks for a size
// before measuring or drawing. Without a font the box still opens and takes input, but its text is
// not drawn.
constexpr int kTextPixels = 15;
constexpr int kIconGlyphPixels = 24;
constexpr int kPadding = 24;
constexpr int kIconSize = 32;
constexpr int kIconGap = 14;
constexpr int kMaxTextWidth = 560;
constexpr int kMinWidth = 260;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 28;
constexpr int kButtonGap = 10;
constexpr int kButtonBarHeight = 50;

// Colours are 0xAARRGGBB, the layout Present declares to SDL; kFocusBorder is red 0x00, green
// 0x78, blue 0xD7.
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBarColour = 0xFFF0F0F0;
constexpr std::uint32_t kTextColour = 0xFF000000;
constexpr std::uint32_t kButtonFace = 0xFFE1E1E1;
constexpr std::uint32_t kButtonHover = 0xFFE5F1FB;
constexpr std::uint32_t kButtonBorder = 0xFFADADAD;
constexpr std::uint32_t kFocusBorder = 0xFF0078D7;
constexpr std::uint32_t kQuestionColour = 0xFF2C6FD1;
constexpr std::uint32_t kErrorColour = 0xFFD03030;

// The Japanese gothic face, opened once for the process (main thread only).
class BoxFont {
public:
    static BoxFont& Get() {
        static BoxFont font;
        return font;
    }
    // Sets the size on the one shared face, so a later call with another size also changes what
    // earlier callers hold. Null means no font, which the measuring and drawing helpers accept.
    FT_Face Face(int pixels) {
        if (!face_) return nullptr;
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels));
        return face_;
    }

private:
    BoxFont() {
        const std::string path = FindFace();
        if (path.empty() || FT_Init_FreeType(&library_) != 0) {
            LogWarning("platform", "no Japanese font for message boxes (install fonts-ipafont-gothic)");
            return;
        }
        // The index selects one face inside the file, since a font collection can hold several.
        if (FT_New_Face(library_, path.c_str(), faceIndex_, &face_) != 0) {
            LogWarning("platform", "the message-box font %s could not be opened", path.c_str());
            face_ = nullptr;
        }
    }
    // The face belongs to the library and has to go first.
    ~BoxFont() {
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }

    std::string FindFace() {
        std::string path;
        int index = 0;
        if (!ResolveJapaneseFace("IPAGothic", &path, &index)) return {};
        faceIndex_ = index;
        return path;
    }

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    FT_Long faceIndex_ = 0;
};

int Advance(FT_Face face, char32_t code) {
    if (!face || FT_Load_Char(face, code, FT_LOAD_DEFAULT) != 0) return 0;
    // FreeType advances are in 1/64 pixel: 960 becomes 15. A character that cannot be loaded takes
    // no width.
    return static_cast<int>(face->glyph->advance.x >> 6);
}

// Without a face the line height is 15 + 4 = 19 pixels, so the layout keeps a usable height.
int LineHeight(FT_Face face) { return face ? static_cast<int>(face->size->metrics.height >> 6) : kTextPixels + 4; }

int TextWidth(FT_Face face, const std::u32string& line) {
    int width = 0;
    for (char32_t code : line) width += Advance(face, code);
    return width;
}

// Lines of the text: broken at line breaks and wherever a line would grow wider than the box allows.
std::vector<std::u32string> WrapText(FT_Face face, const std::string& text) {
    // Starting with one empty line keeps back() valid and gives an empty text the height of one
    // line.
    std::vector<std::u32string> lines(1);
    int width = 0;
    for (char32_t code : DecodeUtf8(text)) {
        // Dropping the carriage return makes a CR LF pair a single break.
        if (code == U'\r') continue;
        if (code == U'\n') {
            lines.emplace_back();
            width = 0;
            continue;
        }
        const int advance = Advance(face, code == U'\t' ? U' ' : code);
        // Breaks fall between characters, not words, which suits Japanese text without spaces. At
        // width 550 an advance of 15 would reach 565, over 560, so the character starts a new
        // line. The emptiness test avoids a blank line before a character that is itself too wide.
        if (width + advance > kMaxTextWidth && !lines.back().empty()) {
            lines.emplace_back();
            width = 0;
        }
        lines.back().push_back(code == U'\t' ? U' ' : code);
        width += advance;
    }
    return lines;
}

// A row-major pixel buffer that starts white. Drawing clips to its edges, so shapes may reach
// outside it.
class Canvas {
public:
    Canvas(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), kWhite) {}

    void Fill(int x, int y, int w, int h, std::uint32_t colour) {
        // Clipping trims the far edge as well: x = -5 with w = 20 fills columns 0 to 14.
        for (int row = std::max(0, y); row < std::min(height_, y + h); ++row) {
            for (int col = std::max(0, x); col < std::min(width_, x + w); ++col) pixels_[Index(col, row)] = colour;
        }
    }
    // The border lies inside the rectangle, so a thicker one does not enlarge a button.
    void Frame(int x, int y, int w, int h, int thickness, std::uint32_t colour) {
        Fill(x, y, w, thickness, colour);
        Fill(x, y + h - thickness, w, thickness, colour);
        Fill(x, y, thickness, h, colour);
        Fill(x + w - thickness, y, thickness, h, colour);
    }
    // Blends `colour` with the given coverage (0..255) over the pixel.
    void Blend(int x, int y, std::uint32_t colour, int coverage) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
        std::uint32_t& pixel = pixels_[Index(x, y)];
        std::uint32_t out = 0xFF000000;
        // Shifts 0, 8 and 16 visit blue, green and red; alpha is set opaque beforehand. Black at
        // coverage 128 over white gives 255 - 128 = 127 in each channel.
        for (int shift = 0; shift < 24; shift += 8) {
            const int from = static_cast<int>((pixel >> shift) & 0xFF), to = static_cast<int>((colour >> shift) & 0xFF);
            out |= static_cast<std::uint32_t>(from + (to - from) * std::min(coverage, 255) / 255) << shift;
        }
        pixel = out;
    }
    // Draws a line of text with its baseline at `baseline`.
    void Text(FT_Face face, int x, int baseline, const std::u32string& line, std::uint32_t colour) {
        if (!face) return;
        for (char32_t code : line) {
            // A glyph that fails to load is skipped without moving the pen, matching the zero
            // width Advance gives it.
            if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot glyph = face->glyph;
            const FT_Bitmap& bitmap = glyph->bitmap;
            for (unsigned row = 0; row < bitmap.rows; ++row) {
                for (unsigned col = 0; col < bitmap.width; ++col) {
                    // Rows are stepped by pitch, which can exceed the bitmap's width because of
                    // padding.
                    const int coverage = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + col];
                    // bitmap_top counts upwards from the baseline while canvas rows count
                    // downwards, hence the subtraction.
                    Blend(x + glyph->bitmap_left + static_cast<int>(col),
                          baseline - glyph->bitmap_top + static_cast<int>(row), colour, coverage);
                }
            }
            x += static_cast<int>(glyph->advance.x >> 6);
        }
    }
    void Disc(int cx, int cy, float radius, std::uint32_t colour) {
        for (int y = cy - static_cast<int>(radius) - 1; y <= cy + static_cast<int>(radius) + 1; ++y) {
            for (int x = cx - static_cast<int>(radius) - 1; x <= cx + static_cast<int>(radius) + 1; ++x) {
                // Distance is taken from the pixel's centre, hence the half-pixel offsets.
                const float d = std::hypot(static_cast<float>(x) + 0.5f - static_cast<float>(cx),
                                           static_cast<float>(y) + 0.5f - static_cast<float>(cy));
                // Coverage falls from full to none across one pixel at the rim: with radius 16, a
                // distance of 15.5 is opaque, 16 is about half and 16.5 is untouched.
                Blend(x, y, colour, static_cast<int>(std::clamp(radius - d + 0.5f, 0.0f, 1.0f) * 255.0f));
            }
        }
    }
    // A thick segment from (x0, y0) to (x1, y1), edges smoothed.
    void Stroke(float x0, float y0, float x1, float y1, float halfWidth, std::uint32_t colour) {
        const float dx = x1 - x0, dy = y1 - y0, lengthSquared = dx * dx + dy * dy;
        for (int y = static_cast<int>(std::min(y0, y1) - halfWidth) - 1;
             y <= static_cast<int>(std::max(y0, y1) + halfWidth) + 1; ++y) {
            for (int x = static_cast<int>(std::min(x0, x1) - halfWidth) - 1;
                 x <= static_cast<int>(std::max(x0, x1) + halfWidth) + 1; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // Projects the pixel onto the segment. Clamping t to 0..1 measures from the
                // nearest end beyond either tip, which rounds the caps. The two ends must differ,
                // since their squared distance is the divisor.
                const float t = std::clamp(((px - x0) * dx + (py - y0) * dy) / lengthSquared, 0.0f, 1.0f);
                const float d = std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
                Blend(x, y, colour, static_cast<int>(std::clamp(halfWidth - d + 0.5f, 0.0f, 1.0f) * 255.0f));
            }
        }
    }
    std::uint32_t* Pixels() { return pixels_.data(); }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    // Does no bounds check; callers clip first.
    size_t Index(int x, int y) const { return static_cast<size_t>(y * width_ + x); }
    int width_, height_;
    std::vector<std::uint32_t> pixels_;
};

// The rectangle stays empty until BoxLayout places the button.
struct Button {
    const char* label;
    MessageBoxResult result;
    SDL_Rect rect{};
};

// Order here is the left-to-right order on screen, the order in which Tab moves and the numbering
// that defaultButton uses.
std::vector<Button> ButtonsFor(MessageBoxButtons buttons) {
    switch (buttons) {
        case MessageBoxButtons::Ok: return {{"OK", MessageBoxResult::Ok}};
        case MessageBoxButtons::OkCancel: return {{"OK", MessageBoxResult::Ok}, {"Cancel", MessageBoxResult::Cancel}};
        case MessageBoxButtons::YesNo: return {{"Yes", MessageBoxResult::Yes}, {"No", MessageBoxResult::No}};
    }
    return {};
}

// What Escape and the close box mean: Cancel where there is one, OK alone in an OK box, nothing for Yes/No.
MessageBoxResult DismissResult(MessageBoxButtons buttons) {
    switch (buttons) {
        case MessageBoxButtons::Ok: return MessageBoxResult::Ok;
        case MessageBoxButtons::OkCancel: return MessageBoxResult::Cancel;
        case MessageBoxButtons::YesNo: return MessageBoxResult::Failed;
    }
    return MessageBoxResult::Failed;
}

// Computes the geometry once in the constructor; drawing and hit tests then use the same
// rectangles. It keeps a reference to the request, which must outlive it.
class BoxLayout {
public:
    explicit BoxLayout(const MessageBoxRequest& request) : request_(request), buttons_(ButtonsFor(request.buttons)) {
        FT_Face face = BoxFont::Get().Face(kTextPixels);
        lines_ = WrapText(face, request.text);
        lineHeight_ = LineHeight(face);
        int textWidth = 0;
        for (const auto& line : lines_) textWidth = std::max(textWidth, TextWidth(face, line));
        const int iconSpace = request.icon == MessageBoxIcon::None ? 0 : kIconSize + kIconGap;
        // The gap after the last button is taken off: two buttons need 2 * 106 - 10 = 202 pixels.
        const int buttonsWidth = static_cast<int>(buttons_.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
        // The widest need wins. Text 300 wide with an icon takes 48 + 46 + 300 = 394, while a
        // short text in an OK box falls back to 260.
        width_ = std::max({kMinWidth, kPadding * 2 + iconSpace + textWidth, kPadding * 2 + buttonsWidth});
        const int textHeight = static_cast<int>(lines_.size()) * lineHeight_;
        // An icon sets a minimum content height: one 19-pixel line beside it gives 48 + 32 = 80,
        // and 130 with the button bar.
        contentHeight_ = kPadding * 2 + std::max(textHeight, iconSpace ? kIconSize : 0);
        height_ = contentHeight_ + kButtonBarHeight;
        textLeft_ = kPadding + iconSpace;
        // Text shorter than the icon is centred against it: (32 - 19) / 2 = 6 puts its top at 30.
        // Taller text starts at the padding.
        textTop_ = kPadding + std::max(0, (std::max(textHeight, iconSpace ? kIconSize : 0) - textHeight) / 2);
        // Buttons are right-aligned. In a box 260 wide, two start at 34 and 140, and the second
        // ends at 236, one padding from the edge.
        int x = width_ - kPadding - buttonsWidth;
        for (auto& button : buttons_) {
            button.rect = {x, contentHeight_ + (kButtonBarHeight - kButtonHeight) / 2, kButtonWidth, kButtonHeight};
            x += kButtonWidth + kButtonGap;
        }
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::vector<Button>& Buttons() { return buttons_; }

    int ButtonAt(int x, int y) const {
        for (size_t i = 0; i < buttons_.size(); ++i) {
            const SDL_Rect& r = buttons_[i].rect;
            // Right and bottom edges are exclusive, and a point in the gap between buttons yields
            // -1.
            if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return static_cast<int>(i);
        }
        return -1;
    }

    void Draw(Canvas& canvas, int focused, int hovered) const {
        canvas.Fill(0, 0, width_, contentHeight_, kWhite);
        canvas.Fill(0, contentHeight_, width_, kButtonBarHeight, kBarColour);
        DrawIcon(canvas);
        // Has to follow DrawIcon, which leaves the shared face at the larger glyph size for a
        // question icon.
        FT_Face face = BoxFont::Get().Face(kTextPixels);
        const int ascender = face ? static_cast<int>(face->size->metrics.ascender >> 6) : kTextPixels;
        for (size_t i = 0; i < lines_.size(); ++i) {
            canvas.Text(face, textLeft_, textTop_ + static_cast<int>(i) * lineHeight_ + ascender, lines_[i],
                        kTextColour);
        }
        for (size_t i = 0; i < buttons_.size(); ++i)
            DrawButton(canvas, buttons_[i], static_cast<int>(i) == focused, static_cast<int>(i) == hovered);
    }

private:
    void DrawIcon(Canvas& canvas) const {
        const int cx = kPadding + kIconSize / 2, cy = kPadding + kIconSize / 2;
        switch (request_.icon) {
            case MessageBoxIcon::None: return;
            case MessageBoxIcon::Question: {
                canvas.Disc(cx, cy, kIconSize / 2.0f, kQuestionColour);
                FT_Face face = BoxFont::Get().Face(kIconGlyphPixels);
                const std::u32string mark = U"?";
                const int width = TextWidth(face, mark);
                // The baseline sits 24 * 3 / 8 = 9 pixels below the disc's centre, so the mark
                // looks vertically centred.
                canvas.Text(face, cx - width / 2, cy + kIconGlyphPixels * 3 / 8, mark, kWhite);
                return;
            }
            case MessageBoxIcon::Error: {
                canvas.Disc(cx, cy, kIconSize / 2.0f, kErrorColour);
                // Each arm reaches about 9.2 pixels diagonally, so the cross stays well inside the
                // 16-pixel disc.
                const float arm = 6.5f;
                const float x = static_cast<float>(cx), y = static_cast<float>(cy);
                canvas.Stroke(x - arm, y - arm, x + arm, y + arm, 1.8f, kWhite);
                canvas.Stroke(x - arm, y + arm, x + arm, y - arm, 1.8f, kWhite);
                return;
            }
        }
    }

    static void DrawButton(Canvas& canvas, const Button& button, bool focused, bool hovered) {
        const SDL_Rect& r = button.rect;
        canvas.Fill(r.x, r.y, r.w, r.h, hovered ? kButtonHover : kButtonFace);
        canvas.Frame(r.x, r.y, r.w, r.h, focused ? 2 : 1, focused ? kFocusBorder : kButtonBorder);
        FT_Face face = BoxFont::Get().Face(kTextPixels);
        std::u32string label;
        // Widens byte by byte, which is right only for ASCII labels such as those in ButtonsFor.
        for (const char* c = button.label; *c; ++c) label.push_back(static_cast<char32_t>(*c));
        const int width = TextWidth(face, label);
        const int ascender = face ? static_cast<int>(face->size->metrics.ascender >> 6) : kTextPixels;
        canvas.Text(face, r.x + (r.w - width) / 2, r.y + (r.h - LineHeight(face)) / 2 + ascender, label, kTextColour);
    }

    const MessageBoxRequest& request_;
    std::vector<Button> buttons_;
    std::vector<std::u32string> lines_;
    int lineHeight_ = 0, width_ = 0, height_ = 0, contentHeight_ = 0, textLeft_ = 0, textTop_ = 0;
};

// The box's window, gone when the box closes.
struct WindowDestroyer {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using BoxWindow = std::unique_ptr<SDL_Window, WindowDestroyer>;

void Present(SDL_Window* window, Canvas& canvas) {
    // Fetched for each paint because SDL invalidates the window surface when the window is
    // resized.
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) return;
    // The source surface borrows the canvas's pixels instead of copying them, so the canvas must
    // live until it is freed. The blit converts to the window's own pixel format.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(canvas.Pixels(), canvas.Width(), canvas.Height(), 32,
                                                             canvas.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (source) {
        SDL_BlitSurface(source, nullptr, target, nullptr);
        SDL_FreeSurface(source);
    }
    SDL_UpdateWindowSurface(window);
}

SDL_Point CentreOver(const Window* owner, int width, int height) {
    if (owner && owner->IsShown()) {
        const Point origin = owner->GetClientOrigin();
        const Size size = owner->GetClientSize();
        // For an 800 by 600 client area at (100, 50), a 394 by 130 box goes to (303, 285). A box
        // larger than its owner gets a negative offset and overhangs evenly.
        return {origin.x + (size.width - width) / 2, origin.y + (size.height - height) / 2};
    }
    return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED)};
}

// Restores the cursor's visibility when the box closes: the game may have hidden it, but a box needs it.
class CursorShownWhileOpen {
public:
    // The old state is queried before the cursor is enabled. SDL is called directly, so the show
    // count in Cursor.cpp is unaffected.
    CursorShownWhileOpen() : previous_(SDL_ShowCursor(SDL_QUERY)) { SDL_ShowCursor(SDL_ENABLE); }
    ~CursorShownWhileOpen() { SDL_ShowCursor(previous_); }

private:
    int previous_;
};

// What reaches the other windows while the box is open: their size changes, as they happen; not the
// keyboard, the mouse or their close buttons, as the box is modal. Focus going to one of them comes back to the
// box.
void PassOnWhileModal(const SDL_Event& event, SDL_Window* box) {
    if (event.type != SDL_WINDOWEVENT) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SDL_RaiseWindow(box);
            SDL_SetWindowInputFocus(box);
            return;
        case SDL_WINDOWEVENT_CLOSE: return;
        default: QueueSystemEvent(event); return;
    }
}

MessageBoxResult Fail(const MessageBoxRequest& request, const char* why) {
    LogError("platform", "a message box could not be shown (%s): caption \"%s\", text \"%s\"", why,
             request.caption.c_str(), request.text.c_str());
    return MessageBoxResult::Failed;
}

// Without a display nobody can read the box, let alone answer it, and a guessed answer could carry the run on
// past what the box reports. So the run ends here as a failure, the box written to the log instead. Static
// destructors are skipped: another thread (the loading thread) may still be using what they would tear down.
[[noreturn]] void EndHeadlessRun(const MessageBoxRequest& request) {
    LogError("platform", "no display to show a message box on, so the run ends: caption \"%s\", text \"%s\"",
             request.caption.c_str(), request.text.c_str());
    // _Exit does not flush stdio buffers, so without these calls the log lines just written could
    // be lost.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(kHeadlessBoxExitCode);
}

}  // namespace

MessageBoxResult RunMessageBoxWindow(const MessageBoxRequest& request) {
    if (!EnsureVideo()) return Fail(request, "no video");
    // Tested after EnsureVideo, and before any window exists.
    if (IsHeadless()) EndHeadlessRun(request);
    BoxLayout layout(request);
    const SDL_Point at = CentreOver(request.owner, layout.Width(), layout.Height());
    // The layout comes first because it supplies the window's size. The window is created hidden
    // so that it can be tied to its owner before it appears.
    const BoxWindow window(SDL_CreateWindow(request.caption.c_str(), at.x, at.y, layout.Width(), layout.Height(),
                                            SDL_WINDOW_HIDDEN | SDL_WINDOW_SKIP_TASKBAR));
    if (!window) return Fail(request, SDL_GetError());
    SDL_Window* box = window.get();
    if (request.owner && request.owner->IsShown()) SDL_SetWindowModalFor(box, NativeHandle(*request.owner));
    // Declared after the window, so the cursor state is restored before the window is destroyed.
    const CursorShownWhileOpen cursor;
    SDL_ShowWindow(box);
    // The flag is false just for Yes/No, where closing gives no answer.
    SetMessageBoxFrame(box, DismissResult(request.buttons) != MessageBoxResult::Failed);
    SDL_RaiseWindow(box);
    SDL_SetWindowInputFocus(box);

    std::vector<Button>& buttons = layout.Buttons();
    const int count = static_cast<int>(buttons.size());
    // A default beyond the set is pulled in: 1 in an OK box focuses button 0.
    int focused = std::clamp(request.defaultButton, 0, count - 1);
    int hovered = -1, pressed = -1;
    Canvas canvas(layout.Width(), layout.Height());
    const Uint32 boxId = SDL_GetWindowID(box);
    MessageBoxResult result = MessageBoxResult::Failed;
    bool redraw = true;
    // Failed doubles as "not answered yet". Dismissing a Yes/No box yields Failed and so keeps the
    // loop running, and a window that opened returns a real button.
    while (result == MessageBoxResult::Failed) {
        if (redraw) {
            layout.Draw(canvas, focused, hovered);
            Present(box, canvas);
            redraw = false;
        }
        SDL_Event event;
        // A timeout just starts another pass; nothing is repainted unless a redraw is pending.
        if (!SDL_WaitEventTimeout(&event, 250)) continue;
        // The window id sits in a different event member for each type, so the type is checked
        // before the id is read.
        const bool mine = (event.type == SDL_WINDOWEVENT && event.window.windowID == boxId) ||
            (event.type == SDL_MOUSEMOTION && event.motion.windowID == boxId) ||
            ((event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
             event.button.windowID == boxId) ||
            ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.windowID == boxId);
        if (!mine) {
            PassOnWhileModal(event, box);
            continue;
        }
        switch (event.type) {
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) result = DismissResult(request.buttons);
                // Window events such as exposure can leave the picture stale, so each one
                // repaints.
                redraw = true;
                break;
            case SDL_MOUSEMOTION: {
                const int over = layout.ButtonAt(event.motion.x, event.motion.y);
                // Repaints only when the pointer enters or leaves a button, not on each motion.
                redraw = over != hovered;
                hovered = over;
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) pressed = layout.ButtonAt(event.button.x, event.button.y);
                if (pressed >= 0) focused = pressed;
                redraw = true;
                break;
            case SDL_MOUSEBUTTONUP:
                // A click counts only when released over the button it began on; dragging off
                // before release cancels it.
                if (event.button.button == SDL_BUTTON_LEFT && pressed >= 0 &&
                    layout.ButtonAt(event.button.x, event.button.y) == pressed) {
                    result = buttons[static_cast<size_t>(pressed)].result;
                }
                pressed = -1;
                break;
            case SDL_KEYDOWN:
                switch (event.key.keysym.sym) {
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                    case SDLK_SPACE: result = buttons[static_cast<size_t>(focused)].result; break;
                    case SDLK_ESCAPE: result = DismissResult(request.buttons); break;
                    case SDLK_TAB:
                    case SDLK_RIGHT: focused = (focused + 1) % count; break;
                    // Adding count keeps the value non-negative: from button 0 of two, (0 + 2 - 1)
                    // % 2 moves to 1.
                    case SDLK_LEFT: focused = (focused + count - 1) % count; break;
                    default: break;
                }
                redraw = true;
                break;
            default: break;
        }
    }
    return result;
}

}  // namespace plat
