// mediagen: writes the game's generated images, cube map, sounds and music under <root>/data/, or, with
// --contact-sheet, one PNG showing every generated image.
#include <cstdio>
#include <exception>
#include <string>

#include "Catalogue.h"
#include "ContactSheet.h"

int main(int argc, char** argv) {
    try {
        if (argc == 3 && std::string(argv[1]) == "--contact-sheet") {
            mediagen::WriteContactSheet(argv[2]);
            return 0;
        }
        if (argc != 2) {
            std::fprintf(stderr, "usage: mediagen <root> | mediagen --contact-sheet <file.png>\n");
            return 2;
        }
        mediagen::WriteAllMedia(argv[1]);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "mediagen: %s\n", error.what());
        return 1;
    }
}
