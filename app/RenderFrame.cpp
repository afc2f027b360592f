// The frame renderer. A frame is: clear the back buffer (colour, depth, stencil), make the post effect's scene
// texture the render target and clear it to opaque black, begin the scene, let the top-level scene draw, draw
// the queued world-space quads, draw and empty the sprite queue (quads and sprites thus pass through the post
// effect), run the shock-blur and final passes onto the back buffer, end the scene. The main loop presents.
#include "app/RenderFrame.h"

#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/PostEffect.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/graphics/SpriteQueue.h"

void RenderFrame(Child** holder) {
    plat::Device* device = GraphicsManager::GetInstance().GetDevice();
    if (!device) return;
    PostEffect& post = PostEffect::GetInstance();
    device->Clear(plat::ClearTarget | plat::ClearDepth | plat::ClearStencil, 0x00000000, 1.0f, 0);
    device->SetRenderTarget(0, post.GetSceneTarget().surface);
    device->Clear(plat::ClearTarget, 0xFF000000, 1.0f, 0);
    device->BeginScene();
    if (*holder) (*holder)->Draw();
    QuadBatch::GetInstance().Draw();
    SpriteQueue::GetInstance().Draw();
    post.Draw();
    device->EndScene();
}
