// The game's entry point: start-up, the main loop until the player quits, shutdown.
#include <cstdlib>

#include "app/Application.h"

int main() {
    Application& application = Application::GetInstance();
    // A start-up that failed (no display, no graphics device) is reported as the failure it is.
    if (!application.Initialize()) return EXIT_FAILURE;
    application.Run();
    application.Shutdown();
    return 0;
}
