// The application state holder and the quit question.
#include "engine/core/ApplicationState.h"

#include "platform/os/Cursor.h"
#include "platform/os/MessageBox.h"

// One function-local static holds the state, and the quit question returns nothing: its answer is
// read from the quit flag.
ApplicationState& ApplicationState::GetInstance() {
    static ApplicationState state;
    return state;
}

void ApplicationState::ConfirmQuit() {
    plat::SetCursorVisible(true);
    const plat::MessageBoxRequest question{
        window_, "終了しますか？", "VORDANE", plat::MessageBoxButtons::OkCancel, plat::MessageBoxIcon::Question, 1};
    if (plat::ShowMessageBox(question) == plat::MessageBoxResult::Ok) SetQuitFlag();
    plat::SetCursorVisible(false);
}

// Overwrites the whole holder with a freshly built one, so window and client size must be set
// again.
void ApplicationState::Reset() { *this = ApplicationState(); }
