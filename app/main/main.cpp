// The game's entry point: the data folder, start-up, the main loop until the player quits, shutdown.
#include <cstdlib>
#include <string>

#include "app/Application.h"
#include "platform/log/Log.h"
#include "platform/os/DataRoot.h"
#include "platform/os/MessageBox.h"

namespace {

// Every file the game reads is under data/; without it the game would run on a black window.
bool EnterDataFolder() {
    std::string searched;
    if (plat::EnterDataRoot(&searched)) return true;
    const std::string text = "The game's data folder (data/) was not found in " + searched + ".";
    plat::LogError("app", "%s", text.c_str());
    plat::ShowMessageBox(
        plat::MessageBoxRequest{nullptr, text, "VORDANE", plat::MessageBoxButtons::Ok, plat::MessageBoxIcon::Error, 0});
    return false;
}

}  // namespace

int main() {
    if (!EnterDataFolder()) return EXIT_FAILURE;
    Application& application = Application::GetInstance();
    // A start-up that failed (no display, no graphics device) is reported as the failure it is.
    if (!application.Initialize()) return EXIT_FAILURE;
    application.Run();
    application.Shutdown();
    return 0;
}
