/*
 * Copies a framebuffer's pixels into memory and moves images to and from PNG files. The functions
 * share one layout, four bytes a pixel with the top row first and no padding between rows, so a
 * captured image can be written and a file read back without conversion.
 */
#include "engine/platform/sdl/screenshot.h"

#include <GLES3/gl3.h>

#include <cstring>

// Private copies of the writer and the reader, so another library may carry its own.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace eng {

PixelImage readBackBuffer(int width, int height, unsigned framebuffer) {
    PixelImage img;
    if (width <= 0 || height <= 0) return img;
    img.width = width;
    img.height = height;
    img.rgba.resize(static_cast<size_t>(width) * height * 4);

    // Both settings belong to the GL context, so they are saved here and put back after the read.
    GLint readFbo = 0, packAlign = 4;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFbo);
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlign);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Rows must be packed tight: under an alignment of 8, a width of 3 would pad 12 bytes to 16
    // and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlign);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFbo));

    // GL rows start at the bottom; files start at the top.
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> row(stride);
    // With 5 rows this swaps 0 with 4 and 1 with 3; the middle row stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = img.rgba.data() + y * stride;
        uint8_t* b = img.rgba.data() + (height - 1 - y) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
    return img;
}

bool writePng(const std::filesystem::path& file, const PixelImage& image) {
    if (image.empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) return false;
    return stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

std::optional<PixelImage> readPng(const std::filesystem::path& file) {
    int w = 0, h = 0, n = 0;
    // The 4 asks stb for RGBA whatever the file holds; n receives the file's own channel count.
    unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 4);
    if (!px) return std::nullopt;
    PixelImage image{w, h, std::vector<uint8_t>(px, px + static_cast<size_t>(w) * h * 4)};
    stbi_image_free(px);
    return image;
}

}  // namespace eng
