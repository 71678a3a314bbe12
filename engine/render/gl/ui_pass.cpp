// The overlay pass: UI images and texts in drawing order, then the GUI labels, from one buffer.
#include <algorithm>
#include <cmath>

#include "engine/render/gl/renderer_impl.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {

// Turns the frame's UI draw list and GUI labels into one vertex array and a list of batches, then
// draws the batches in that order with blending, so later items cover earlier ones. drawOverlay
// sets the current clip, and images and glyphs then go through uiBatch, which extends the last
// batch or opens a new one. A batch is just a range in the shared array, so whoever appends
// vertices must refresh its count afterwards. Depth, blend and scissor state is set only once
// there are vertices to draw.
bool contains(const std::string& s, const char* word) {
    const size_t n = std::char_traits<char>::length(word);
    // Only the text's characters are lowered, so `word` has to be in lower case already.
    auto it = std::search(s.begin(), s.end(), word, word + n,
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    return it != s.end();
}

// UI materials are told apart by name or shader: grey ones (disabled buttons) draw in greyscale.
bool isGrey(const UiMaterial& m) {
    return contains(m.name, "gray") || contains(m.name, "grey") || contains(m.shader, "gray") ||
           contains(m.shader, "grey") || contains(m.name, "disabled");
}

Color times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Falls back when v is too short to be divided by its length, as with a box side of zero width.
Vec2 unitOr(Vec2 v, Vec2 fallback) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : fallback;
}

}  // namespace

// Only the last batch can be extended, since joining an earlier one would change the drawing
// order. A new batch has count 0 and keeps it until the caller has appended vertices and updated
// it.
void GlRenderer::Impl::uiBatch(GLuint texture) {
    if (uiBatches.empty() || uiBatches.back().texture != texture || uiBatches.back().clip != uiClip) {
        // Close the previous batch and start one at the current end.
        uiBatches.push_back({texture, static_cast<GLint>(uiVertices.size()), 0, uiClip});
    }
}

void GlRenderer::Impl::appendText(std::string_view text, gl::FontAtlas& atlas, const std::array<Vec2, 4>& corners,
                                  TextAnchor alignment, bool wrap, Color color, bool grey) {
    // Laid out in the box's own pixels (x right, y down from its top left), then placed along its
    // edges so rotated and scaled texts follow their rect.
    const Vec2 topLeft = corners[1];
    const Vec2 right = unitOr(corners[2] - corners[1], {1, 0});
    const Vec2 down = unitOr(corners[0] - corners[1], {0, -1});
    const Vec2 box{glm::length(corners[2] - corners[1]), glm::length(corners[0] - corners[1])};
    // Compared exactly: a side of (200, 0) divided by its length 200 gives (1, 0), while a rotated
    // box fails the test and keeps fractional pen positions.
    const bool upright = right == Vec2(1, 0) && down == Vec2(0, -1);
    const auto c = packColor(color);
    const std::array<uint8_t, 4> mode{255, static_cast<uint8_t>(grey ? 255 : 0), 0, 0};
    for (const PlacedGlyph& p : layout.layout(text, atlas, box, alignment, wrap)) {
        const gl::Glyph& g = atlas.glyph(p.cp);
        if (!g.texture) continue;
        uiBatch(g.texture);
        // The pen is the glyph's origin on the baseline; the glyph's box is an offset from it with
        // y growing downwards.
        Vec2 pen = topLeft + right * p.x + down * p.baseline;
        // Upright text sits on whole pixels so glyphs stay crisp.
        if (upright) pen = glm::round(pen);
        auto at = [&](float x, float y) { return pen + right * x + down * y; };
        const UiVertex a{at(g.x0, g.y1), {g.u0, g.v1}, c, mode};
        const UiVertex b{at(g.x0, g.y0), {g.u0, g.v0}, c, mode};
        const UiVertex d{at(g.x1, g.y0), {g.u1, g.v0}, c, mode};
        const UiVertex e{at(g.x1, g.y1), {g.u1, g.v1}, c, mode};
        uiVertices.insert(uiVertices.end(), {a, b, d, a, d, e});
        // Counted from the batch's first vertex, as earlier glyphs may share the batch: first 60
        // with 72 vertices in total gives 12.
        uiBatches.back().count = static_cast<GLsizei>(uiVertices.size()) - uiBatches.back().first;
        ++stats.glyphs;
    }
}

void GlRenderer::Impl::drawOverlay(Engine& engine) {
    UiSystem* uiSystem = engine.system<UiSystem>();
    if (!uiSystem) return;
    const Vec2 screen = engine.screenSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    uiVertices.clear();
    uiBatches.clear();

    for (const UiDrawCommand& cmd : uiSystem->drawList()) {
        // Set before anything is appended, because uiBatch compares this clip with the last
        // batch's.
        uiClip = cmd.clip;
        Color color = cmd.color;
        bool grey = false;
        if (cmd.material) {
            grey = isGrey(*cmd.material);
            auto tint = cmd.material->colors.find(Material::kMainColor);
            if (tint != cmd.material->colors.end()) color = times(color, tint->second);
        }
        // Tested after the tint, so a material with zero alpha hides the item as well.
        if (color.a <= 0) continue;
        if (cmd.kind == UiDrawCommand::Kind::Image) {
            // Images without a texture path sample the white texture, so plain colours go through
            // the same shader and can share batches.
            GLuint texture = textures.white().id;
            Vec2 size{0, 0};
            if (cmd.sprite) {
                if (!cmd.sprite->texturePath.empty()) {
                    const gl::Texture& t = textures.get(cmd.sprite->texturePath.native());
                    texture = t.id;
                }
                size = cmd.sprite->size;
            }
            uiBatch(texture);
            appendImage(uiVertices, cmd, size, color, grey);
            uiBatches.back().count = static_cast<GLsizei>(uiVertices.size()) - uiBatches.back().first;
        } else if (!cmd.text.empty()) {
            const auto& fontFile = cmd.font && !cmd.font->path.empty() ? cmd.font->path : defaultFont;
            gl::FontAtlas* atlas = fonts.atlas(fontFile, static_cast<int>(std::lround(cmd.fontSize)));
            if (atlas) appendText(cmd.text, *atlas, cmd.corners, cmd.alignment, true, color, grey);
        }
    }
    // Labels are drawn unclipped and must not inherit the last command's clip.
    uiClip.reset();
    for (const GuiLabelCommand& label : uiSystem->guiLabels()) {
        if (label.text.empty() || label.style.color.a <= 0) continue;
        const Rect& r = label.screenRect;
        const std::array<Vec2, 4> corners{Vec2{r.x, r.y}, Vec2{r.x, r.y + r.height},
                                          Vec2{r.x + r.width, r.y + r.height}, Vec2{r.x + r.width, r.y}};
        const auto& fontFile =
            label.style.font && !label.style.font->path.empty() ? label.style.font->path : defaultFont;
        gl::FontAtlas* atlas = fonts.atlas(fontFile, label.style.fontSize);
        if (atlas)
            appendText(label.text, *atlas, corners, label.style.alignment, label.style.wordWrap, label.style.color,
                       false);
    }
    // Empty batches come from images with nothing to draw.
    uiBatches.erase(std::remove_if(uiBatches.begin(), uiBatches.end(), [](const UiBatch& b) { return b.count <= 0; }),
                    uiBatches.end());
    stats.uiVertices = static_cast<int>(uiVertices.size());
    if (uiVertices.empty() || !use(ui)) return;

    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5 gives 0.5 +
    // 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(uiVertices.size() * sizeof(UiVertex));
    // Grows at least twofold to keep resizes rare: with a capacity of 1000, 1200 bytes give 2000
    // and 2500 bytes give 2500.
    if (bytes > uiCapacity) uiCapacity = std::max<GLsizeiptr>(bytes, uiCapacity * 2);
    // Passing null asks for fresh storage each frame, so the upload need not wait for draws still
    // reading the old contents.
    glBufferData(GL_ARRAY_BUFFER, uiCapacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, uiVertices.data());

    glUniform2f(ui.u.screen, screen.x, screen.y);
    glUniform1i(ui.u.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    for (const UiBatch& b : uiBatches) {
        if (b.clip) {
            // The edges are rounded, not the size, so clips that touch share a pixel edge: x 10.4
            // and width 5.3 run from 10 to 16. Negative sizes become 0, as glScissor rejects them.
            const GLint x0 = static_cast<GLint>(std::lround(b.clip->x)), y0 = static_cast<GLint>(std::lround(b.clip->y));
            const GLint x1 = static_cast<GLint>(std::lround(b.clip->x + b.clip->width));
            const GLint y1 = static_cast<GLint>(std::lround(b.clip->y + b.clip->height));
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        ++stats.drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDepthMask(GL_TRUE);
}

}  // namespace eng
