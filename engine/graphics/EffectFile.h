// Loading one of the game's effect files (data/Shader/*.fx) on the graphics device, with the game's reaction to
// a file that does not compile: the compiler's text in an OK box captioned "シェーダコンパイルエラー"; and the
// one-pass draws the toon shader and the shadow map make through such an effect.
#pragma once

#include "platform/gfx/Effect.h"

#include <memory>

// The effect of `path`; null after the box when it does not compile (or cannot be read: the box then says
// why), the box's text also logged once per path; null without a box when there is no graphics device.
std::unique_ptr<plat::Effect> LoadEffectFile(const char* path);

// Pass 0 of a technique, begun for the lifetime of the scope with the device's render states saved and put
// back at the end. Inactive (draw nothing) when the effect is missing or lacks the technique.
class EffectPass {
public:
    EffectPass(plat::Effect* effect, const char* technique);
    ~EffectPass();
    EffectPass(const EffectPass&) = delete;
    EffectPass& operator=(const EffectPass&) = delete;

    bool Active() const { return active_; }

private:
    plat::Effect* effect_;
    bool begun_ = false;
    bool active_ = false;
};
