// Modal message boxes: a text, a caption, one of three button sets, an icon and the button chosen beforehand.
// The box blocks the calling thread until a button is chosen; messages for the game window that arrive
// meanwhile wait in the queue. A box asked for on another thread than the main one (the one that made the
// first window or box) is shown by the main thread the next time it collects events, while the asking thread
// waits; that needs the main loop to run, so the application opens that service at start-up and closes it at
// shutdown before it waits for other threads (a box asked for while it is closed is not shown: Failed). Texts
// are UTF-8; Japanese is drawn with an installed Japanese gothic face.
#pragma once

#include <string>

#include "platform/os/Window.h"

namespace plat {

enum class MessageBoxButtons { Ok, OkCancel, YesNo };
enum class MessageBoxIcon { None, Question, Error };
enum class MessageBoxResult { Failed, Ok, Cancel, Yes, No };

constexpr int kHeadlessBoxExitCode = 1;

struct MessageBoxRequest {
    const Window* owner = nullptr;  // centred over it when shown; may be null
    std::string text;
    std::string caption;
    MessageBoxButtons buttons = MessageBoxButtons::Ok;
    MessageBoxIcon icon = MessageBoxIcon::None;
    int defaultButton = 0;  // 0 the first button, 1 the second
};

// The button chosen; Failed (with the text in the log) when no box could be shown. Without a visible display
// (SDL's offscreen or dummy driver), where nobody could answer, the box ends the process instead: its caption
// and text go to the log and the exit code is kHeadlessBoxExitCode. Enter or Space choose the focused button
// (the default one at first), Tab and the arrow keys move the focus, Escape and the close box mean Cancel where
// there is one and OK in an OK box; a Yes/No box must be answered.
MessageBoxResult ShowMessageBox(const MessageBoxRequest& request);

void OpenMessageBoxService();
// Answers every box still waiting with Failed.
void CloseMessageBoxService();

}  // namespace plat
