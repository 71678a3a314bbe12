// UI image triangles.
#include "engine/core/math.h"
#include "engine/render/gl/ui_geometry.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Each channel is clamped before scaling, because a value outside 0..1 would not fit a byte. It is
// then rounded to nearest, so 0.5 gives 127.5 and is stored as 128.
std::array<uint8_t, 4> packColor(const Color& c) {
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// `local` and `uv` both hold (x0, y0, x1, y1), so x/y is the bottom left corner and z/w the top
// right.
void appendQuad(std::vector<UiVertex>& out, const UiFrame& frame, Vec4 local, Vec4 uv, std::array<uint8_t, 4> color,
                std::array<uint8_t, 4> mode) {
    const UiVertex a{frame.at(local.x, local.y), {uv.x, uv.y}, color, mode};
    const UiVertex b{frame.at(local.x, local.w), {uv.x, uv.w}, color, mode};
    const UiVertex c{frame.at(local.z, local.w), {uv.z, uv.w}, color, mode};
    const UiVertex d{frame.at(local.z, local.y), {uv.z, uv.y}, color, mode};
    // Six vertices without indices: a, b, c and a, c, d share the diagonal from bottom left to top
    // right.
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
    out.push_back(a);
    out.push_back(c);
    out.push_back(d);
}

namespace {


// Where the ray from the centre at `angle` leaves the square [-1,1]^2.
Vec2 squareEdge(float angle) {
    // Dividing by the larger component puts it at exactly 1 or -1: 45 degrees gives (0.707,
    // 0.707), which becomes the corner (1, 1). For a unit vector that component is at least 0.707,
    // so the division is never by zero.
    Vec2 d{std::cos(angle), std::sin(angle)};
    float m = std::max(std::abs(d.x), std::abs(d.y));
    return d / m;
}

void appendRadial(std::vector<UiVertex>& out, const UiFrame& frame, Vec4 box, float fill, std::array<uint8_t, 4> color,
                  std::array<uint8_t, 4> mode) {
    // Clockwise from the bottom, in steps that never cross a corner (every 45 degrees), so each
    // triangle's outer edge lies on one side of the square.
    const float start = -kPi / 2;
    const float sweep = 2 * kPi * fill;
    // Maps a point of [-1,1]^2 to 0..1 for the uv, then into `box` for the position, so the
    // picture stays fixed while the fill uncovers it.
    auto place = [&](Vec2 p) {
        Vec2 t = (p + 1.0f) * 0.5f;
        Vec2 local{box.x + (box.z - box.x) * t.x, box.y + (box.w - box.y) * t.y};
        return UiVertex{frame.at(local.x, local.y), t, color, mode};
    };
    const UiVertex centre = place({0, 0});
    float done = 0;
    // A fill of 0.3 sweeps 108 degrees and gives three triangles, ending at 45, 90 and 108. The
    // small tolerances keep float error from adding a sliver at a corner or at the end.
    while (done < sweep - 1e-5f) {
        // Next multiple of 45 degrees past the bottom, in clockwise distance.
        float next = std::min(sweep, (std::floor(done / (kPi / 4) + 1e-4f) + 1) * (kPi / 4));
        out.push_back(centre);
        out.push_back(place(squareEdge(start - done)));
        out.push_back(place(squareEdge(start - next)));
        done = next;
    }
}

}  // namespace

void appendImage(std::vector<UiVertex>& out, const UiDrawCommand& cmd, Vec2 textureSize, Color color, bool grey) {
    const UiFrame frame(cmd.corners);
    const auto c = packColor(color);
    const std::array<uint8_t, 4> mode{0, static_cast<uint8_t>(grey ? 255 : 0), 0, 0};
    const float w = frame.width(), h = frame.height();
    // The sizes are divisors further down, so an empty frame has to leave here.
    if (w <= 0 || h <= 0) return;

    Vec4 box{0, 0, 1, 1};
    const bool hasSize = textureSize.x > 0 && textureSize.y > 0;
    if (cmd.preserveAspect && hasSize && cmd.imageType != Image::Type::Sliced) {
        // The axis with room to spare is narrowed about its middle: a square texture in a 200x100
        // rect has want 1 and have 2, so f is 0.5 and x runs from 0.25 to 0.75.
        const float want = textureSize.x / textureSize.y, have = w / h;
        if (have > want) {
            const float f = want / have;
            box.x = (1 - f) / 2, box.z = (1 + f) / 2;
        } else {
            const float f = have / want;
            box.y = (1 - f) / 2, box.w = (1 + f) / 2;
        }
    }

    switch (cmd.imageType) {
        case Image::Type::Sliced: {
            const Vec4 border = cmd.sprite ? cmd.sprite->border : Vec4(0);
            // Falls back to the plain quad below. A null sprite has a zero border and leaves here
            // too, so `cmd.sprite` can be dereferenced after this line.
            if (!hasSize || border == Vec4(0)) break;
            // Borders in canvas units, so a plate looks alike on every screen; scaled down together
            // when they do not fit.
            const float ppu = cmd.sprite->pixelsPerUnit > 0 ? cmd.sprite->pixelsPerUnit : 1.0f;
            // A border of 20 at 2 pixels per unit and a unit scale of 1.5 covers 15 screen pixels.
            const float l = border.x / ppu * cmd.unitScale.x, b = border.y / ppu * cmd.unitScale.y;
            const float r = border.z / ppu * cmd.unitScale.x, t = border.w / ppu * cmd.unitScale.y;
            // Each axis shrinks on its own: two borders of 30 in a width of 40 become 20 each,
            // leaving no middle column.
            const float sx = l + r > w ? w / (l + r) : 1.0f, sy = b + t > h ? h / (b + t) : 1.0f;
            const float xs[4] = {0, l * sx / w, 1 - r * sx / w, 1};
            const float ys[4] = {0, b * sy / h, 1 - t * sy / h, 1};
            // The uv cuts use the unshrunk borders, so a shrunk corner still shows its whole part
            // of the texture.
            const float us[4] = {0, border.x / textureSize.x, 1 - border.z / textureSize.x, 1};
            const float vs[4] = {0, border.y / textureSize.y, 1 - border.w / textureSize.y, 1};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    // Cells without area are skipped, such as the column of a zero border.
                    if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                    appendQuad(out, frame, {xs[i], ys[j], xs[i + 1], ys[j + 1]}, {us[i], vs[j], us[i + 1], vs[j + 1]},
                               c, mode);
                }
            return;
        }
        case Image::Type::Filled: {
            const float fill = std::clamp(cmd.fillAmount, 0.0f, 1.0f);
            if (fill <= 0) return;
            if (cmd.fillMethod == Image::FillMethod::Horizontal) {
                // The uv is cut by the same fraction as the box, so the picture is uncovered
                // rather than squeezed.
                appendQuad(out, frame, {box.x, box.y, box.x + (box.z - box.x) * fill, box.w}, {0, 0, fill, 1}, c, mode);
            } else if (cmd.fillMethod == Image::FillMethod::Vertical) {
                appendQuad(out, frame, {box.x, box.y, box.z, box.y + (box.w - box.y) * fill}, {0, 0, 1, fill}, c, mode);
            } else {
                appendRadial(out, frame, box, fill, c, mode);
            }
            return;
        }
        case Image::Type::Simple:
            break;
    }
    // Reached by simple images and by sliced ones without a border or texture size.
    appendQuad(out, frame, box, {0, 0, 1, 1}, c, mode);
}

}  // namespace eng
