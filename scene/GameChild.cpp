// The mission side's child base.
#include "scene/GameChild.h"

#include "engine/core/ApplicationState.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/input/Input.h"
#include "engine/resource/ResourceManager.h"
#include "platform/os/Cursor.h"
#include "platform/os/KeyState.h"

// Gives the mission scenes shared helpers for screen size, cursor, click sound, quit prompt and
// fade; the cursor texture is fetched once per scene, while the screen size and click sound are
// looked up again at each call.
GameChild::GameChild() : cursorTexture_(ResourceManager::GetInstance().GetTexture("data/UI/Alignment.png")) {}

GameChild::~GameChild() = default;

plat::Size GameChild::BackBufferSize() {
    const PresentParameters& present = GraphicsManager::GetInstance().GetPresentParameters();
    return {static_cast<int>(present.backBufferWidth), static_cast<int>(present.backBufferHeight)};
}

void GameChild::CentreSystemCursor() {
    const plat::Size size = BackBufferSize();
    plat::SetCursorPosition({size.width / 2, size.height / 2});
}

Sound* GameChild::GetClickSound() {
    return ResourceManager::GetInstance().GetSound(1, false, "data/Sound/SE/Button05.wav");
}

void GameChild::PlayClick(Sound* click) {
    // Takes the result of GetClickSound as it comes, so callers need no null check of their own.
    if (click) click->Play(0, plat::Vec3{});
}

void GameChild::ConfirmQuitOnEscape() {
    if (Input::GetKey(plat::key::kEscape) == Input::kPressed) ApplicationState::GetInstance().ConfirmQuit();
}

void GameChild::DrawSceneFade() const {
    // Safe to call before the derived scene has made its fade: nothing is drawn then.
    if (fade_) DrawFade(*fade_);
}
