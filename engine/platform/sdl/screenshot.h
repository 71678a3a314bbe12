// Pictures of the window: reading the back buffer, and writing it as a PNG file and reading one back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace eng {

// RGBA pixels, rows from the top down (as an image file stores them).
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    bool empty() const { return width <= 0 || height <= 0; }
};

// Reads `framebuffer` (0: the default framebuffer's back buffer), this frame as drawn so far, of
// the current GL context. The renderer's own framebuffer binding is restored afterwards.
PixelImage readBackBuffer(int width, int height, unsigned framebuffer = 0);

// Writes `image` as a PNG file; false when the file cannot be written.
bool writePng(const std::filesystem::path& file, const PixelImage& image);

// Reads a PNG file (as RGBA) such as writePng writes; nothing when it cannot be read.
std::optional<PixelImage> readPng(const std::filesystem::path& file);

}  // namespace eng
