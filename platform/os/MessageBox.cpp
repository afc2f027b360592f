// Message boxes: the scripted answers of the test seam, else the box window.
#include "platform/os/MessageBox.h"

#include <deque>
#include <functional>

#include "platform/os/MessageBoxWindow.h"
#include "platform/os/TestSeam.h"

namespace plat {

namespace {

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

bool Fits(MessageBoxResult answer, MessageBoxButtons buttons) {
    switch (buttons) {
        case MessageBoxButtons::Ok: return answer == MessageBoxResult::Ok;
        case MessageBoxButtons::OkCancel: return answer == MessageBoxResult::Ok || answer == MessageBoxResult::Cancel;
        case MessageBoxButtons::YesNo: return answer == MessageBoxResult::Yes || answer == MessageBoxResult::No;
    }
    return false;
}

MessageBoxResult AnswerFromScript(const MessageBoxRequest& request) {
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

}  // namespace

MessageBoxResult ShowMessageBox(const MessageBoxRequest& request) {
    if (Scripted().on) return AnswerFromScript(request);
    return RunMessageBoxWindow(request);
}

namespace testseam {

void UseScriptedMessageBoxes(bool on) {
    Script& script = Scripted();
    script.on = on;
    script.answers.clear();
    script.shown.clear();
}

void QueueMessageBoxAnswer(MessageBoxResult answer) { Scripted().answers.push_back(answer); }

size_t QueuedMessageBoxAnswers() { return Scripted().answers.size(); }

const std::vector<MessageBoxRequest>& ShownMessageBoxes() { return Scripted().shown; }

void OnMessageBoxProblem(std::function<MessageBoxResult(const MessageBoxRequest&, const std::string&)> handler) {
    Scripted().onProblem = std::move(handler);
}

}  // namespace testseam

}  // namespace plat
