// Script parsing: see the header.
#include "Script.h"

#include <charconv>
#include <sstream>
#include <variant>

namespace scenario {

namespace {

std::optional<int> ParseInt(const std::string& word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// The command on one line, or the reason it is none.
std::variant<Command, std::string> ParseLine(const std::vector<std::string>& w) {
    const std::string& verb = w[0];
    const size_t args = w.size() - 1;
    auto count = [&](size_t n) -> std::string {
        return args == n ? "" : verb + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
    };
    Command c;
    if (verb == "scene") {
        if (auto e = count(1); !e.empty()) return e;
        c.kind = CommandKind::Scene;
        c.text = w[1];
    } else if (verb == "answer") {
        if (auto e = count(1); !e.empty()) return e;
        if (w[1] != "yes" && w[1] != "no" && w[1] != "ok" && w[1] != "cancel") return "answer is yes, no, ok or cancel";
        c.kind = CommandKind::Answer;
        c.text = w[1];
    } else if (verb == "key") {
        if (auto e = count(2); !e.empty()) return e;
        const auto code = ParseInt(w[1]);
        if (!code || *code < 0 || *code > 255) return "key CODE is a number from 0 to 255";
        if (w[2] != "down" && w[2] != "up") return "key CODE is followed by down or up";
        c.kind = CommandKind::Key;
        c.first = *code;
        c.second = w[2] == "down";
    } else if (verb == "mouse") {
        if (auto e = count(2); !e.empty()) return e;
        const auto x = ParseInt(w[1]), y = ParseInt(w[2]);
        if (!x || !y) return "mouse X Y are whole numbers";
        c.kind = CommandKind::Mouse;
        c.first = *x;
        c.second = *y;
    } else if (verb == "wheel") {
        if (auto e = count(1); !e.empty()) return e;
        const auto delta = ParseInt(w[1]);
        if (!delta) return "wheel DELTA is a whole number";
        c.kind = CommandKind::Wheel;
        c.first = *delta;
    } else if (verb == "close") {
        if (auto e = count(0); !e.empty()) return e;
        c.kind = CommandKind::Close;
    } else if (verb == "frames") {
        if (auto e = count(1); !e.empty()) return e;
        const auto n = ParseInt(w[1]);
        if (!n || *n < 0) return "frames N is a count";
        c.kind = CommandKind::Frames;
        c.first = *n;
    } else if (verb == "until") {
        if (args != 3 || w[2] != "max") return "until is written: until SCENE max N";
        const auto n = ParseInt(w[3]);
        if (!n || *n < 0) return "until's max N is a count";
        c.kind = CommandKind::Until;
        c.text = w[1];
        c.first = *n;
    } else if (verb == "dump") {
        if (auto e = count(0); !e.empty()) return e;
        c.kind = CommandKind::Dump;
    } else if (verb == "shot") {
        if (auto e = count(1); !e.empty()) return e;
        c.kind = CommandKind::Shot;
        c.text = w[1];
    } else {
        return "unknown command \"" + verb + "\"";
    }
    return c;
}

}  // namespace

ParsedScript ParseScript(const std::string& text) {
    ParsedScript script;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty() || w[0].starts_with('#')) continue;
        auto parsed = ParseLine(w);
        if (auto* reason = std::get_if<std::string>(&parsed)) {
            script.error = "line " + std::to_string(number) + ": " + *reason;
            return script;
        }
        Command command = std::get<Command>(parsed);
        command.line = number;
        script.commands.push_back(command);
    }
    return script;
}

}  // namespace scenario
