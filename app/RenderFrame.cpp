// The frame renderer. A frame is: clear the back buffer (colour, depth, stencil), make the post effect's scene
// texture the render target and clear it to opaque black, begin the scene, let the top-level scene draw, draw
// the queued world-space quads, draw and empty the sprite queue, run the shock-blur and final passes onto the
// back buffer, end the scene. The steps around the scene's own Draw belong to the graphics device, the quad
// batch, the sprite queue and the post effect, and are added here as those become part of the game.
#include "app/RenderFrame.h"

void RenderFrame(Child** holder) {
    if (*holder) (*holder)->Draw();
}
