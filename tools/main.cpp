// toyshelf_media: writes the game's generated sounds and sprites into an asset folder.
#include <cstdio>
#include <exception>

#include "tools/generate.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <asset folder>\n", argv[0]);
        return 2;
    }
    try {
        auto files = media::generateAll(argv[1]);
        std::printf("toyshelf_media: %zu files in %s\n", files.size(), argv[1]);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "toyshelf_media: %s\n", e.what());
        return 1;
    }
}
