// toyshelf_media: writes the game's generated sounds and sprites into an asset folder, or with
// --web-icons the web app's icons into a folder of their own.
#include <cstdio>
#include <cstring>
#include <exception>

#include "tools/generate.h"
#include "tools/web_icons.h"

int main(int argc, char** argv) {
    const bool icons = argc == 3 && std::strcmp(argv[1], "--web-icons") == 0;
    if (argc != 2 && !icons) {
        std::fprintf(stderr, "usage: %s <asset folder>\n       %s --web-icons <folder>\n", argv[0], argv[0]);
        return 2;
    }
    try {
        if (icons) {
            media::writeWebIcons(argv[2]);
            std::printf("toyshelf_media: web icons in %s\n", argv[2]);
            return 0;
        }
        auto files = media::generateAll(argv[1]);
        std::printf("toyshelf_media: %zu files in %s\n", files.size(), argv[1]);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "toyshelf_media: %s\n", e.what());
        return 1;
    }
}
