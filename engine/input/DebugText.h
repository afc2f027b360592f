// DebugText: a sink for diagnostic lines ("fps : %d", "HP : %d"). The game shows no debug text, so a line
// given to it goes nowhere; nothing relies on it.
#pragma once

class DebugText {
public:
    static DebugText& GetInstance();

    void Print(const char* format, ...) const __attribute__((format(printf, 2, 3)));

private:
    DebugText() = default;
};
