// The single list of everything the generator makes: each sound and sprite with its name, size
// and the function that makes it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/canvas.h"
#include "tools/synth.h"

namespace media {

struct SoundEntry {
    std::string name;  // loaded as "audio/<name>"
    float seconds;
    bool loop;
    std::function<void(Track&)> make;  // mixes into a silent track of the given length
    std::string what;
};

struct SpriteEntry {
    std::string name;  // loaded as "Sprites/<name>"
    int width, height;
    std::function<void(Canvas&)> draw;  // draws on a transparent canvas of the given size
    std::string what;
    // Denser copies made from the same recipe, as "<name>@<scale>x.png", for screens that draw the
    // picture larger than its size.
    std::vector<int> denser = {2};
};

const std::vector<SoundEntry>& soundCatalog();
const std::vector<SpriteEntry>& spriteCatalog();

/// Paths of the files relative to the asset folder.
std::string soundFile(const SoundEntry& s);
/// `scale` 1 is the picture at its catalogued size; others are its denser copies.
std::string spriteFile(const SpriteEntry& s, int scale = 1);

}  // namespace media
