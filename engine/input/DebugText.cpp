/*
 * Print has an empty body, so a line's arguments are evaluated and dropped.
 */
#include "engine/input/DebugText.h"

DebugText& DebugText::GetInstance() {
    static DebugText debugText;
    return debugText;
}

void DebugText::Print(const char*, ...) const {}
