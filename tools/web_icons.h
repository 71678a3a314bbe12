// The web app's home-screen icons, drawn from the chooser's own toy picture.
#pragma once

#include <filesystem>
#include <string>

namespace media {

/// Sizes a browser asks of an installable web app.
inline constexpr int kWebIconSizes[] = {192, 512};

/// The size of the maskable icon, which launchers crop to their own shape.
inline constexpr int kMaskableIconSize = 512;

/// The PNG bytes of the square icon of `size` pixels: the squeeze ball's chooser picture on the
/// page's background colour, opaque to the edges. A maskable icon keeps the picture inside the
/// central circle every launcher's shape leaves whole (a diameter of 80% of the icon).
std::string renderWebIcon(int size, bool maskable = false);

/// Writes "icon-192.png", "icon-512.png" and "icon-maskable-512.png" into `folder` (creating
/// it). Throws std::runtime_error naming the file that could not be written.
void writeWebIcons(const std::filesystem::path& folder);

}  // namespace media
