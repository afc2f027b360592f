// The game's entry point: start-up, the main loop until the player quits, shutdown.
#include "app/Application.h"

int main() {
    Application& application = Application::GetInstance();
    if (!application.Initialize()) return 0;
    application.Run();
    application.Shutdown();
    return 0;
}
