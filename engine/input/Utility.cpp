/*
 * Converts the desktop cursor position in two steps: the window makes it relative to the client
 * area, then ClientToBackBuffer undoes the stretch between that area and the back buffer. The
 * sizes are fetched at each call and nothing is stored here.
 */
#include "engine/input/Utility.h"

#include "engine/core/ApplicationState.h"
#include "engine/graphics/GraphicsManager.h"
#include "platform/os/Cursor.h"

Utility& Utility::GetInstance() {
    static Utility utility;
    return utility;
}

void Utility::ShowSystemCursor() const { plat::SetCursorVisible(true); }

void Utility::HideSystemCursor() const { plat::SetCursorVisible(false); }

plat::Point Utility::ClientToBackBuffer(plat::Point client, int clientWidth, int clientHeight, int backBufferWidth,
                                        int backBufferHeight) {
    // A zero client size would make a ratio of 0 and the division below would have no usable
    // integer result.
    if (clientWidth <= 0 || clientHeight <= 0 || backBufferWidth <= 0 || backBufferHeight <= 0) return client;
    // A client 640 wide over a back buffer 1280 wide gives 0.5, so client x 100 becomes 200.
    const float xRatio = static_cast<float>(clientWidth) / static_cast<float>(backBufferWidth);
    const float yRatio = static_cast<float>(clientHeight) / static_cast<float>(backBufferHeight);
    return {static_cast<int>(static_cast<float>(client.x) / xRatio),
            static_cast<int>(static_cast<float>(client.y) / yRatio)};
}

plat::Point Utility::GetMousePosition() const {
    const ApplicationState& app = ApplicationState::GetInstance();
    const plat::Point screen = plat::GetCursorPosition();
    const plat::Point client = app.GetWindow() ? app.GetWindow()->ScreenToClient(screen) : screen;
    const PresentParameters& backBuffer = GraphicsManager::GetInstance().GetPresentParameters();
    return ClientToBackBuffer(client, app.GetClientWidth(), app.GetClientHeight(),
                              static_cast<int>(backBuffer.backBufferWidth),
                              static_cast<int>(backBuffer.backBufferHeight));
}
