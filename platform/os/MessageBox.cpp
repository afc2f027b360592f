// Message boxes: the scripted answers of the test seam, else the box window.
#include "platform/os/MessageBox.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/log/Log.h"
#include "platform/os/MessageBoxWindow.h"
#include "platform/os/SystemEvents.h"
#include "platform/os/TestSeam.h"
#include "platform/os/WindowNative.h"

namespace plat {

namespace {

// Scripted answers may be asked for from any thread.
std::mutex scriptMutex;

// Answers are used up from the front, one for each box shown, while `shown` keeps the requests in
// the order they came.
struct Script {
    bool on = false;
    std::deque<MessageBoxResult> answers;
    std::vector<MessageBoxRequest> shown;
    std::function<MessageBoxResult(const MessageBoxRequest&, const std::string&)> onProblem;
};

Script& Scripted() {
    static Script script;
    return script;
}

// Failed fits no button set, so queueing it as an answer counts as a problem.
bool Fits(MessageBoxResult answer, MessageBoxButtons buttons) {
    switch (buttons) {
        case MessageBoxButtons::Ok: return answer == MessageBoxResult::Ok;
        case MessageBoxButtons::OkCancel: return answer == MessageBoxResult::Ok || answer == MessageBoxResult::Cancel;
        case MessageBoxButtons::YesNo: return answer == MessageBoxResult::Yes || answer == MessageBoxResult::No;
    }
    return false;
}

// The request is recorded before an answer is sought, so a box with no usable answer still appears
// in `shown`. An answer that does not fit is used up too. The problem handler runs with
// scriptMutex held and must not call seam functions that lock it.
MessageBoxResult AnswerFromScript(const MessageBoxRequest& request) {
    const std::lock_guard lock(scriptMutex);
    Script& script = Scripted();
    script.shown.push_back(request);
    std::string problem;
    if (script.answers.empty()) {
        problem = "no answer was queued";
    } else {
        const MessageBoxResult answer = script.answers.front();
        script.answers.pop_front();
        if (Fits(answer, request.buttons)) return answer;
        problem = "the queued answer does not fit its buttons";
    }
    return script.onProblem ? script.onProblem(request, problem) : MessageBoxResult::Failed;
}

// Boxes asked for from other threads (the loading thread) wait here until the main thread, which owns the
// windows and the events, shows them the next time it collects events.
struct WaitingBox {
    // Points into the asking thread's call, which stays valid because that thread blocks until
    // `answered` is set.
    const MessageBoxRequest* request;
    MessageBoxResult result = MessageBoxResult::Failed;
    bool answered = false;
};

// The mutex guards the queue, the open flag and the result fields of the waiting boxes.
struct Service {
    std::mutex mutex;
    std::condition_variable answered;
    std::deque<WaitingBox*> waiting;
    bool open = false;
};

Service& BoxService() {
    static Service service;
    return service;
}

MessageBoxResult AskMainThread(const MessageBoxRequest& request) {
    Service& service = BoxService();
    // The box lives on this thread's stack and the queue holds only its address, so this function
    // must not return while the box is queued.
    WaitingBox box{&request};
    std::unique_lock lock(service.mutex);
    // Checked under the same lock that closing takes, so a box is either refused here or queued in
    // time for closing to release it.
    if (!service.open) {
        LogError("platform", "a message box from another thread could not be shown: caption \"%s\", text \"%s\"",
                 request.caption.c_str(), request.text.c_str());
        return MessageBoxResult::Failed;
    }
    service.waiting.push_back(&box);
    // Several threads may wait on the one condition variable; each wakes for its own box's flag,
    // which also covers spurious wake-ups.
    service.answered.wait(lock, [&] { return box.answered; });
    return box.result;
}

}  // namespace

MessageBoxResult ShowMessageBox(const MessageBoxRequest& request) {
    if (Scripted().on) return AnswerFromScript(request);
    // A box before any window (the data folder is missing) is where video starts, on this thread.
    EnsureVideo();
    if (!OnVideoThread()) return AskMainThread(request);
    return RunMessageBoxWindow(request);
}

void ShowMessageBoxesOfOtherThreads() {
    Service& service = BoxService();
    std::unique_lock lock(service.mutex);
    while (!service.waiting.empty()) {
        WaitingBox* box = service.waiting.front();
        service.waiting.pop_front();
        // The lock is released while the box is open, so other threads can queue more boxes
        // meanwhile; the loop then shows those as well.
        lock.unlock();
        const MessageBoxResult result = RunMessageBoxWindow(*box->request);
        lock.lock();
        // The result is stored before the flag and under the lock, so the woken thread cannot read
        // a half-written answer.
        box->result = result;
        box->answered = true;
        service.answered.notify_all();
    }
}

void OpenMessageBoxService() {
    const std::lock_guard lock(BoxService().mutex);
    BoxService().open = true;
}

void CloseMessageBoxService() {
    Service& service = BoxService();
    const std::lock_guard lock(service.mutex);
    service.open = false;
    // `result` is left at its initial Failed, which is what the released threads return.
    for (WaitingBox* box : service.waiting) box->answered = true;
    service.waiting.clear();
    service.answered.notify_all();
}

namespace testseam {

void UseScriptedMessageBoxes(bool on) {
    const std::lock_guard lock(scriptMutex);
    Script& script = Scripted();
    script.on = on;
    // Answers and records are cleared on switching either way, but the problem handler stays
    // installed.
    script.answers.clear();
    script.shown.clear();
}

void QueueMessageBoxAnswer(MessageBoxResult answer) {
    const std::lock_guard lock(scriptMutex);
    Scripted().answers.push_back(answer);
}

size_t QueuedMessageBoxAnswers() {
    const std::lock_guard lock(scriptMutex);
    return Scripted().answers.size();
}

const std::vector<MessageBoxRequest>& ShownMessageBoxes() { return Scripted().shown; }

void OnMessageBoxProblem(std::function<MessageBoxResult(const MessageBoxRequest&, const std::string&)> handler) {
    const std::lock_guard lock(scriptMutex);
    Scripted().onProblem = std::move(handler);
}

}  // namespace testseam

}  // namespace plat
