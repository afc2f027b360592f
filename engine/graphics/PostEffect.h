// PostEffect: every frame is drawn into the scene target, a back-buffer-sized texture, and then reaches the back
// buffer through two full-screen passes of ShockBlur.fx: the radial "shock" blur around a centre point with the
// blur power as its strength (drawn into the ShockBlur target; left out at power 0 or below, where it would copy
// the picture unchanged), and the final plain pass onto the back buffer.
// Explosions set the power and the centre; the main loop lowers the power by 5 % each frame. Without the
// effect the scene target is copied straight to the back buffer, so the frame still reaches the screen.
// One instance, made (and initialised) on first use. Main thread only.
#pragma once

#include <memory>

#include "engine/graphics/ShockBlur.h"
#include "engine/graphics/Texture.h"

class PostEffect {
public:
    static PostEffect& GetInstance();

    // Makes the scene target and a new ShockBlur; centre (0.5, 0.5), power 0.
    void Init();
    // The blur pass and the final pass onto the back buffer saved at start-up, which is render target 0
    // afterwards (targets 1 to 3 none).
    void Draw();

    float GetBlurPower() const { return blurPower_; }
    void SetBlurPower(float power) { blurPower_ = power; }
    ShockBlur* GetShockBlur() const { return shockBlur_.get(); }
    Texture& GetSceneTarget() { return sceneTarget_; }

private:
    PostEffect() = default;
    ~PostEffect() = default;
    void RunPass(plat::Effect& effect, const char* technique);

    std::shared_ptr<ShockBlur> shockBlur_;
    Texture sceneTarget_;
    float blurPower_ = 0.0f;
};
