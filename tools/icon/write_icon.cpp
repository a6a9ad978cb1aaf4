// Writes the game's icon, the window's own drawing, as PNG files for the
// desktop's menus: OUTDIR/galvein-SIZE.png in each size the icon theme uses.
#include <cstdio>
#include <string>

#include "kit/sdl/sdl_icon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const std::string path = std::string(argv[1]) + "/galvein-" + std::to_string(size) + ".png";
        if (KitSdlSaveIconPng(path.c_str(), size) != 0) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
            return 1;
        }
    }
    return 0;
}
