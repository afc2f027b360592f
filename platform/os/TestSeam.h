// The one narrow seam through which tests and the scenario runner drive the platform layer: a manual clock,
// scripted keys, cursor and window messages, injected system events, and scripted answers to message boxes.
// The game itself never calls anything declared here. Each Use... switch also resets what it scripts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/os/MessageBox.h"
#include "platform/os/MessageQueue.h"
#include "platform/os/Window.h"

namespace plat::testseam {

// Manual clock: GetMilliseconds stands still until AdvanceClock or Sleep moves it; Sleep returns at once.
void UseManualClock(bool manual);
void AdvanceClock(std::uint32_t milliseconds);
// How many times Sleep was called, manual or not.
std::uint32_t SleepCount();

// Scripted keys: IsKeyDown reads this table (all up at the switch) instead of the keyboard and mouse.
void UseScriptedKeys(bool on);
void SetKeyDown(int virtualKey, bool down);

// Scripted cursor: its position is what was set or placed last; the show count restarts at 0.
void UseScriptedCursor(bool on);
void SetCursorPosition(Point screen);
int CursorShowCount();

// Scripted messages: the system's own close and wheel reports are dropped; posted ones are queued in order.
void UseScriptedMessages(bool on);
void PostMessage(const Message& message);
void DiscardMessages();

// System events in the game's own terms, handed to the system's event queue so that they take the path real
// input takes, scripted messages included. Needs a created window.
enum class SystemEventKind {
    CloseClick,  // a click on the close button of the only window
    Resized,     // the client area became size
    Minimised,
    Wheel,  // wheelNotches away from the user; flipped when the system reports natural scrolling
};
struct SystemEvent {
    SystemEventKind kind = SystemEventKind::CloseClick;
    Size size{};
    int wheelNotches = 0;
    bool wheelFlipped = false;
};
// False when the system refused the event.
bool InjectSystemEvent(const Window& window, const SystemEvent& event);

// Opened files: `observer` (none when empty) hears the resolved path of every file that OpenFile and
// ReadWholeFile open, on the thread that opens it (the loading thread too), until it is replaced.
void ObserveOpenedFiles(std::function<void(const std::string& path)> observer);

// Scripted message boxes: each box takes the next queued answer. A box with no answer, or whose answer does
// not fit its buttons, goes to the problem handler, whose result it returns (Failed without one).
void UseScriptedMessageBoxes(bool on);
void QueueMessageBoxAnswer(MessageBoxResult answer);
std::size_t QueuedMessageBoxAnswers();
const std::vector<MessageBoxRequest>& ShownMessageBoxes();
void OnMessageBoxProblem(std::function<MessageBoxResult(const MessageBoxRequest&, const std::string&)> handler);

}  // namespace plat::testseam
