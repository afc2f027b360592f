// The message queue over SDL's event queue, with the scripted messages and injected system events of the test
// seam.
#include "platform/os/MessageQueue.h"

#include <deque>

#include "platform/os/SystemEvents.h"
#include "platform/os/TestSeam.h"
#include "platform/os/WindowNative.h"

namespace plat {

namespace {

std::deque<Message>& Pending() {
    static std::deque<Message> pending;
    return pending;
}

bool scripted = false;

std::optional<Message> Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    return Message{MessageKind::Size, event.window.windowID, event.window.data1, event.window.data2, 0};
                case SDL_WINDOWEVENT_MINIMIZED: return Message{MessageKind::Size, event.window.windowID, 0, 0, 0};
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: {
                    SDL_Window* window = SDL_GetWindowFromID(event.window.windowID);
                    if (!window) return std::nullopt;
                    Message size{MessageKind::Size, event.window.windowID, 0, 0, 0};
                    SDL_GetWindowSize(window, &size.width, &size.height);
                    return size;
                }
                case SDL_WINDOWEVENT_CLOSE:
                    return scripted ? std::nullopt : std::optional(Message{MessageKind::Close, event.window.windowID});
                default: return std::nullopt;
            }
        case SDL_MOUSEWHEEL: {
            if (scripted || event.wheel.y == 0) return std::nullopt;
            const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            return Message{MessageKind::MouseWheel, event.wheel.windowID, 0, 0, notches * kWheelDeltaPerNotch};
        }
        default: return std::nullopt;
    }
}

}  // namespace

void QueueSystemEvent(const SDL_Event& event) {
    // A click on the close button of the last window also makes SDL report a quit; with the quit hint off
    // it reports none, and a quit that still arrives right after a close (or from the session) is that close.
    if (event.type == SDL_QUIT) {
        if (scripted) return;
        const bool afterClose = !Pending().empty() && Pending().back().kind == MessageKind::Close;
        if (!afterClose) Pending().push_back(Message{MessageKind::Close});
        return;
    }
    if (auto message = Translate(event)) Pending().push_back(*message);
}

void PumpSystemEvents() {
    if (!EnsureVideo()) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) QueueSystemEvent(event);
    CursorEventsPumped();
    PlaceCursorForOtherThreads();
    ShowMessageBoxesOfOtherThreads();
}

std::optional<Message> PeekMessage() {
    if (Pending().empty()) PumpSystemEvents();
    if (Pending().empty()) return std::nullopt;
    const Message message = Pending().front();
    Pending().pop_front();
    return message;
}

namespace testseam {

void UseScriptedMessages(bool on) { scripted = on; }

void PostMessage(const Message& message) { Pending().push_back(message); }

void DiscardMessages() { Pending().clear(); }

namespace {

SDL_Event WindowEvent(const Window& window, SDL_WindowEventID kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window.Id();
    event.window.event = static_cast<Uint8>(kind);
    return event;
}

bool Push(SDL_Event event) { return SDL_PushEvent(&event) == 1; }

}  // namespace

bool InjectSystemEvent(const Window& window, const SystemEvent& injected) {
    switch (injected.kind) {
        case SystemEventKind::CloseClick: {
            // A window close and the quit that some systems still report after it despite the quit hint:
            // together they must still give one close message.
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            return Push(WindowEvent(window, SDL_WINDOWEVENT_CLOSE)) && Push(quit);
        }
        case SystemEventKind::Resized: {
            SDL_Event event = WindowEvent(window, SDL_WINDOWEVENT_SIZE_CHANGED);
            event.window.data1 = injected.size.width;
            event.window.data2 = injected.size.height;
            return Push(event);
        }
        case SystemEventKind::Minimised: return Push(WindowEvent(window, SDL_WINDOWEVENT_MINIMIZED));
        case SystemEventKind::Wheel: {
            SDL_Event event{};
            event.type = SDL_MOUSEWHEEL;
            event.wheel.windowID = window.Id();
            event.wheel.y = injected.wheelNotches;
            event.wheel.direction = injected.wheelFlipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
            return Push(event);
        }
    }
    return false;
}

}  // namespace testseam

}  // namespace plat
