/*
 * Formats a message into a fixed stack buffer and shows it in a message box.
 */
#include "engine/core/ShowMessage.h"

#include <cstdarg>
#include <cstdio>

#include "platform/os/MessageBox.h"

int ShowMessage(const plat::Window* window, const char* format, ...) {
    char text[1024];
    va_list values;
    va_start(values, format);
    const int written = std::vsnprintf(text, sizeof text, format, values);
    va_end(values);
    // After a formatting error the buffer cannot be relied on, so the box shows empty text.
    if (written < 0) text[0] = '\0';
    const plat::MessageBoxRequest request{
        window, text, "Message", plat::MessageBoxButtons::Ok, plat::MessageBoxIcon::None, 0};
    return plat::ShowMessageBox(request) == plat::MessageBoxResult::Ok ? 1 : 0;
}
