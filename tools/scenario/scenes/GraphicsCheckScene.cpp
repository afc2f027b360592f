// Test scene "graphics": one frame of everything the frame renderer draws, at known places, so that a script
// can check it through the dump and look at it through `shot`:
//   - sprites: the title logo (data/Title/TitleName02.png) at (340, 10, 600, 300) and a red 200x100 block at
//     (100, 400) of a texture made here;
//   - text: "終了しますか？ VORDANE" in the shared font at (100, 560);
//   - world-space quads: an opaque blue square and, queued before it, an additive red one at the same place,
//     seen by a camera at the origin (magenta where they overlap: the additive list is drawn last);
//   - the post pass: black and white stripes at (800, 400, 400, 200); from the 3rd update on the blur power is
//     set to 1 around the screen centre every update, which softens them.
// The dump section "graphicsScene" reads the presented back buffer at those places.
#include <memory>

#include "ScenarioRegistry.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/PostEffect.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/graphics/SpriteQueue.h"
#include "engine/graphics/Texture.h"
#include "platform/math/Matrix.h"

namespace scenario {

namespace {

std::unique_ptr<Texture> MakeTexture(unsigned width, unsigned height, plat::Color even, plat::Color odd,
                                     unsigned band) {
    auto texture = std::make_unique<Texture>();
    if (!texture->Create(width, height, plat::UsageNone, plat::Format::A8R8G8B8, plat::Pool::Managed)) return texture;
    plat::LockedRect lock = texture->texture->LockRect(0);
    auto* texels = static_cast<std::uint32_t*>(lock.bits);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x) texels[y * width + x] = (x / band) % 2 ? odd : even;
    texture->texture->UnlockRect(0);
    return texture;
}

class GraphicsCheckScene : public Child {
public:
    GraphicsCheckScene()
        : block_(MakeTexture(8, 8, 0xFFFF0000, 0xFFFF0000, 8)),
          stripes_(MakeTexture(400, 200, 0xFF000000, 0xFFFFFFFF, 4)) {
        logo_.Load("data/Title/TitleName02.png", true);
    }
    SceneBase* Update(Child**) override {
        ++updates_;
        QuadBatch& quads = QuadBatch::GetInstance();
        quads.Clear();
        quads.AddQuad(2.0f, 2.0f, 0xFFFF0000, plat::MatrixTranslation(0.0f, 0.0f, 10.0f), true, nullptr, 0, 0, 1, 1);
        quads.AddQuad(2.0f, 2.0f, 0xFF0000FF, plat::MatrixTranslation(0.0f, 0.0f, 10.0f), false, nullptr, 0, 0, 1, 1);
        if (updates_ >= 3) PostEffect::GetInstance().SetBlurPower(1.0f);
        return this;
    }
    void Draw() override {
        plat::Device* device = GraphicsManager::GetInstance().GetDevice();
        device->SetTransform(plat::TransformKind::View, plat::MatrixIdentity());
        device->SetTransform(plat::TransformKind::Projection,
                             plat::MatrixPerspectiveFovLH(1.0472f, 1280.0f / 720.0f, 1.0f, 1600.0f));
        SpriteQueue& sprites = SpriteQueue::GetInstance();
        sprites.DrawSprite(&logo_, 340, 10, 600, 300, 0xFFFFFFFF);
        sprites.DrawSprite(block_.get(), 100, 400, 200, 100, 0xFFFFFFFF);
        sprites.DrawSprite(stripes_.get(), 800, 400, 400, 200, 0xFFFFFFFF);
        sprites.DrawText(0xFFFFFFFF, plat::MatrixTranslation(100.0f, 560.0f, 0.0f), "終了しますか？ VORDANE");
    }
    void Finalize() override {}

private:
    int updates_ = 0;
    Texture logo_;
    std::unique_ptr<Texture> block_;
    std::unique_ptr<Texture> stripes_;
};

const RegisterTestScene graphicsScene("graphics", [] { return new GraphicsCheckScene(); });

struct Rgb {
    int r, g, b;
};

const RegisterDumpSection graphicsSection("graphicsScene", [](JsonWriter& json) {
    plat::Device* device = GraphicsManager::GetInstance().GetDevice();
    json.BeginObject();
    if (!device) {
        json.EndObject();
        return;
    }
    const std::vector<std::uint8_t> frame = device->ReadBackBufferRgba();
    const int width = static_cast<int>(device->BackBufferWidth());
    const auto at = [&](int x, int y) {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return Rgb{frame[i], frame[i + 1], frame[i + 2]};
    };
    const auto rgb = [&](const char* key, Rgb c) {
        json.Key(key).BeginArray().Value(c.r).Value(c.g).Value(c.b).EndArray();
    };
    rgb("sprite", at(200, 450));
    rgb("quads", at(640, 360));
    int ink = 0;
    for (int y = 560; y < 600; ++y)
        for (int x = 100; x < 300; ++x) ink += at(x, y).g > 128 ? 1 : 0;
    json.Key("textInk").Value(ink);
    int darkest = 255, brightest = 0;
    for (int x = 980; x < 1020; ++x) {
        darkest = std::min(darkest, at(x, 500).g);
        brightest = std::max(brightest, at(x, 500).g);
    }
    json.Key("stripeContrast").Value(brightest - darkest);
    json.Key("blurPower").Value(PostEffect::GetInstance().GetBlurPower());
    json.EndObject();
});

}  // namespace

}  // namespace scenario
