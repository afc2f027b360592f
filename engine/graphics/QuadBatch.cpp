// QuadBatch: one fan of two triangles per quad, drawn from memory with the fixed-function stage.
#include "engine/graphics/QuadBatch.h"

#include "engine/graphics/GraphicsManager.h"

namespace {

// Quads are sorted by blend mode into two lists as they are added, and Draw sends both to the
// device without emptying them. Draw sets no blend factors before the alpha list, so it relies on
// those from GraphicsManager::SetDefaultRenderStates or from its own restore at the end of the
// previous call.
template <typename E>
std::uint32_t U(E value) {
    return static_cast<std::uint32_t>(value);
}

}  // namespace

QuadBatch& QuadBatch::GetInstance() {
    static QuadBatch batch;
    return batch;
}

void QuadBatch::AddQuad(float width, float height, plat::Color color, const plat::Matrix& world, bool additive,
                        plat::GpuTexture* texture, float uLeft, float vTop, float uRight, float vBottom) {
    const float w = width / 2.0f, h = height / 2.0f;
    const plat::Vec3 corners[4] = {{-w, h, 0.0f}, {w, h, 0.0f}, {w, -h, 0.0f}, {-w, -h, 0.0f}};
    AddQuadCorners(corners, color, world, additive, texture, uLeft, vTop, uRight, vBottom);
}

void QuadBatch::AddQuadCorners(const plat::Vec3 corners[4], plat::Color color, const plat::Matrix& world, bool additive,
                               plat::GpuTexture* texture, float uLeft, float vTop, float uRight, float vBottom) {
    auto quad = std::make_unique<BATCH_QUAD>();
    const float u[4] = {uLeft, uRight, uRight, uLeft};
    const float v[4] = {vTop, vTop, vBottom, vBottom};
    for (int i = 0; i < 4; ++i)
        quad->vertices[i] = QUAD_VERTEX{corners[i].x, corners[i].y, corners[i].z, color, u[i], v[i]};
    quad->world = world;
    // Only the pointer is kept, so the texture must outlive the quad, through every Draw until
    // Clear.
    quad->texture = texture;
    (additive ? additiveList_ : alphaList_).push_back(std::move(quad));
}

void QuadBatch::DrawList(const std::vector<std::unique_ptr<BATCH_QUAD>>& list) {
    plat::Device* device = GraphicsManager::GetInstance().GetDevice();
    for (const auto& quad : list) {
        device->SetTransform(plat::TransformKind::World, quad->world);
        // Set for each quad, null included, so an untextured quad does not inherit the texture of
        // the one before it.
        device->SetTexture(0, quad->texture);
        device->DrawPrimitiveUp(plat::PrimitiveType::TriangleFan, 2, quad->vertices, sizeof(QUAD_VERTEX));
    }
}

void QuadBatch::Draw() {
    plat::Device* device = GraphicsManager::GetInstance().GetDevice();
    if (!device) return;
    using plat::RenderState;
    // With lighting off, the vertex colours reach the blend as given.
    device->SetRenderState(RenderState::Lighting, 0);
    // Without depth writes, a translucent quad does not hide another one drawn later behind it.
    device->SetRenderState(RenderState::DepthWrite, 0);
    device->SetRenderState(RenderState::CullMode, U(plat::CullMode::None));
    device->SetVertexFormat(plat::VertexFormat::PositionColorTex1);
    DrawList(alphaList_);
    device->SetRenderState(RenderState::BlendOp, U(plat::BlendOp::Add));
    device->SetRenderState(RenderState::SrcBlend, U(plat::BlendFactor::SrcAlpha));
    // The destination keeps its full value, so quads only brighten: 0.4 at alpha 0.5 over 0.5
    // gives 0.7.
    device->SetRenderState(RenderState::DestBlend, U(plat::BlendFactor::One));
    DrawList(additiveList_);
    device->SetTexture(0, nullptr);
    // From here on fixed defaults are written, not the states found on entry, so a caller's
    // different blend or cull mode is lost.
    device->SetRenderState(RenderState::BlendOp, U(plat::BlendOp::Add));
    device->SetRenderState(RenderState::SrcBlend, U(plat::BlendFactor::SrcAlpha));
    device->SetRenderState(RenderState::DestBlend, U(plat::BlendFactor::InvSrcAlpha));
    device->SetRenderState(RenderState::CullMode, U(plat::CullMode::CounterClockwise));
    device->SetRenderState(RenderState::DepthWrite, 1);
    device->SetRenderState(RenderState::Lighting, 1);
}

void QuadBatch::Clear() {
    alphaList_.clear();
    additiveList_.clear();
}
