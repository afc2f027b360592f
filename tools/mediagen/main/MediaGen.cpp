// mediagen: writes the game's generated images, cube map, sounds and music under <root>/data/, or, with
// --contact-sheet, one PNG showing every generated image.
#include <exception>
#include <string>

#include "Catalogue.h"
#include "ContactSheet.h"
#include "platform/log/Log.h"

int main(int argc, char** argv) {
    try {
        if (argc == 3 && std::string(argv[1]) == "--contact-sheet") {
            mediagen::WriteContactSheet(argv[2]);
            return 0;
        }
        if (argc != 2) {
            plat::LogError("mediagen", "usage: mediagen <root> | mediagen --contact-sheet <file.png>");
            return 2;
        }
        mediagen::WriteAllMedia(argv[1]);
        return 0;
    } catch (const std::exception& error) {
        plat::LogError("mediagen", "%s", error.what());
        return 1;
    }
}
