// Home-screen icons of the web app.
#include "tools/web_icons.h"

#include <fstream>
#include <stdexcept>

#include "tools/canvas.h"
#include "tools/encode.h"
#include "tools/shapes.h"
#include "tools/sprites.h"

namespace media {

namespace {
// The page's background (the manifest's background colour), so the icon has no see-through edge.
constexpr uint32_t kBackground = 0xEDE6DC;
// Launchers may crop to a circle: the picture keeps to the middle.
constexpr float kPictureShare = 0.8f;
// A square inside the maskable safe circle (80% of the icon across): 0.8 / sqrt(2), a little less.
constexpr float kMaskablePictureShare = 0.56f;

void writeIconFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}
}  // namespace

std::string renderWebIcon(int size, bool maskable) {
    Canvas icon(size, size);
    const auto s = static_cast<float>(size);
    icon.fill(rect({0, 0, s, s}), hex(kBackground));
    const int inner = static_cast<int>(s * (maskable ? kMaskablePictureShare : kPictureShare));
    Canvas picture(inner, inner);
    sprites::chooserEntry(picture, "squeeze_ball");
    icon.paste(picture, (size - inner) / 2, (size - inner) / 2);
    return encodePng(icon.rgba8(), size, size);
}

void writeWebIcons(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (int size : kWebIconSizes) writeIconFile(folder / ("icon-" + std::to_string(size) + ".png"), renderWebIcon(size));
    writeIconFile(folder / ("icon-maskable-" + std::to_string(kMaskableIconSize) + ".png"),
              renderWebIcon(kMaskableIconSize, true));
}

}  // namespace media
