/*
 * Each call reads the device's matrices afresh, so the results follow whatever view is set at that
 * moment. Without a device the output argument keeps its old value.
 */
#include "engine/graphics/ViewMatrices.h"

#include "engine/graphics/GraphicsManager.h"
#include "platform/math/Viewport.h"

void MatrixBillboard(plat::Matrix& matrix) {
    const plat::Device* device = GraphicsManager::GetInstance().GetDevice();
    if (!device) return;
    // A view that cannot be inverted is kept as it is.
    const plat::Matrix& view = device->GetTransform(plat::TransformKind::View);
    plat::Matrix inverse = view;
    plat::MatrixInverse(view, inverse);
    // Row 3 holds the translation; zeroing it leaves the quad's placement to the caller.
    inverse.m[3][0] = inverse.m[3][1] = inverse.m[3][2] = 0.0f;
    matrix = inverse;
}

void WorldToScreen(plat::Vec3& out, const plat::Vec3& in) {
    const plat::Device* device = GraphicsManager::GetInstance().GetDevice();
    if (!device) return;
    // The identity stands for the world transform, since the input is already in world space.
    out = plat::Project(in, device->GetViewport(), device->GetTransform(plat::TransformKind::Projection),
                        device->GetTransform(plat::TransformKind::View), plat::MatrixIdentity());
}
