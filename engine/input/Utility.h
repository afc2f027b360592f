// Utility: small stateless helpers: the system cursor's visibility and the mouse position in back-buffer pixels.
// The bit operations on flag bytes are free functions in engine/util/FlagBits.h.
#pragma once

#include "platform/os/Window.h"

class Utility {
public:
    static Utility& GetInstance();

    // Raise (show) or lower (hide) the cursor's show count once, only when that changes its visibility.
    void ShowSystemCursor() const;
    void HideSystemCursor() const;

    // The cursor over the game window in back-buffer pixels: its client position divided by the ratio of
    // client size to back-buffer size, truncated toward zero; not clamped to the picture.
    plat::Point GetMousePosition() const;

    // The scaling of GetMousePosition. A zero-sized (minimised) client area, or no back buffer yet, gives the
    // position unscaled.
    static plat::Point ClientToBackBuffer(plat::Point client, int clientWidth, int clientHeight, int backBufferWidth,
                                          int backBufferHeight);

private:
    Utility() = default;
};
