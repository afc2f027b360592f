/*
 * Ties the grey picture to the lifetime of one object: the constructor and destructor flip a mode
 * of the shared shader, and Update advances the pulse and the static that Draw then shows.
 */
#include "map/OutOfArea.h"

#include "engine/effects/SnowNoise.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/SpriteQueue.h"
#include "engine/resource/ResourceManager.h"
#include "engine/shading/ToonShader.h"
#include "map/PulseAlpha.h"

namespace {

constexpr const char* kSignPath = "data/UI/BackToArea03.png";
constexpr const char* kGreyModeParameter = "GrayFlg";

}  // namespace

OutOfArea::OutOfArea() : signTexture_(ResourceManager::GetInstance().GetTexture(kSignPath)) {
    const PresentParameters& present = GraphicsManager::GetInstance().GetPresentParameters();
    // Worked out once from the size at construction: a back buffer 1280 wide gives 640 - 275 =
    // 365.
    x_ = static_cast<int>(present.backBufferWidth) / 2 - kSignWidth / 2;
    y_ = static_cast<int>(present.backBufferHeight) / 2 - kSignHeight / 2;
    noise_ = std::make_shared<SnowNoise_EaseIn>();
    // SetBool sets nothing while the effect is missing.
    ToonShader::GetInstance().SetBool(kGreyModeParameter, true);
}

OutOfArea::~OutOfArea() {
    // The mode is a plain switch, not a count, so an old warning has to be destroyed before the
    // next one is made.
    ToonShader::GetInstance().SetBool(kGreyModeParameter, false);
    noise_.reset();
}

bool OutOfArea::Update() {
    alpha_ = PulseAlpha(pulseCounter_, kPulseRate);
    ++pulseCounter_;
    return noise_->Update() == FadeState::kFadedIn;
}

void OutOfArea::Draw() {
    noise_->Draw();
    SpriteQueue::GetInstance().DrawSprite(signTexture_, x_, y_, width_, height_,
                                          plat::MakeArgb(static_cast<unsigned>(alpha_), 255, 255, 255));
}
