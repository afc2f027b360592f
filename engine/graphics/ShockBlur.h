// ShockBlur: the effect data/Shader/ShockBlur.fx with its own back-buffer-sized target, into which the blur
// pass draws (it never reads the texture it renders into); the final pass then copies that target onto the
// back buffer. Held by PostEffect. Main thread only.
#pragma once

#include <memory>

#include "engine/graphics/Texture.h"
#include "platform/gfx/Effect.h"

class ShockBlur {
public:
    ShockBlur() = default;
    ShockBlur(const ShockBlur&) = delete;
    ShockBlur& operator=(const ShockBlur&) = delete;

    // (Re)creates the effect and the target. A missing or failing effect file shows the compiler's text in a
    // box captioned "シェーダコンパイルエラー"; the effect and the target then stay empty.
    void Init();

    plat::Effect* GetEffect() const { return effect_.get(); }
    Texture& GetTarget() { return target_; }

private:
    std::unique_ptr<plat::Effect> effect_;
    Texture target_;
};
