// Catches the lines of the game's log while it lives, so that a test can read what was warned and how often.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"

namespace logcapture {

struct Line {
    plat::LogLevel level;
    std::string tag;
    std::string text;
};

class LogCapture {
public:
    LogCapture() {
        plat::SetLogSink([this](plat::LogLevel level, std::string_view tag, std::string_view text) {
            lines_.push_back({level, std::string(tag), std::string(text)});
        });
    }
    ~LogCapture() { plat::SetLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    // The caught lines whose text holds `part`.
    std::vector<Line> Containing(std::string_view part) const {
        std::vector<Line> found;
        for (const Line& line : lines_)
            if (line.text.find(part) != std::string::npos) found.push_back(line);
        return found;
    }

private:
    std::vector<Line> lines_;
};

}  // namespace logcapture
