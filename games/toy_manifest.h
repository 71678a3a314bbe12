// What the rest of the game needs to know about one toy, in one place: read by content (its scene
// and chooser entry), the media tool (its chooser picture and media) and the toy itself (its
// stored keys). Plain data, so build tools can read it without the engine.
#pragma once

#include <span>

struct ToyManifest {
    // The toy's folder under games/ and content/, and the namespace of its manifest.
    const char* folder;
    // The scene the chooser loads.
    const char* sceneName;
    // The first part of the toy's analytics events.
    const char* gameName;
    // The chooser entry's picture, loaded as "Sprites/<name>".
    const char* chooserPicture;
    // What the toy's video-locked skins are stored under: this prefix and the picture's name;
    // empty for a toy without such skins.
    const char* keyPrefix;
    // The generated media the toy loads: sounds ("audio/<name>") and sprites ("Sprites/<name>").
    std::span<const char* const> sounds;
    std::span<const char* const> sprites;
};
