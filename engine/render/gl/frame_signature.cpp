// What the fingerprint of a frame covers: cameras, meshes with their looks, the UI's draw list
// and labels, the screen and the quality details. Everything the passes read goes in here.
#include "engine/render/gl/frame_signature.h"

#include "engine/render/camera.h"
#include "engine/render/gl/renderer_impl.h"
#include "engine/render/outline.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"

namespace eng {

// Each byte is XORed in before the multiply, so the result depends on the order of the bytes as
// well as their values. The state carries over between calls, and a size of 0 leaves it as it was.
void Fingerprint::bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash_ ^= p[i];
        hash_ *= 0x100000001b3ull;
    }
}

namespace {

// Takes the derived pixel box and matrices, not the fields behind them such as fieldOfView or
// viewportRect: an edit that leaves these results equal leaves the hash equal.
void mixCamera(Fingerprint& f, Camera& c) {
    f.mix(c.pixelOrigin());
    f.mix(c.pixelSize());
    f.mix(c.clearFlags);
    f.mix(c.backgroundColor);
    f.mix(c.worldToCameraMatrix());
    f.mix(c.projectionMatrix());
    f.mix(c.transform().position());
}

void mixMaterial(Fingerprint& f, const Material* m, const MaterialLooks& looks) {
    // Mixed before the null check, so an empty material slot still counts.
    f.mix(m);
    if (!m) return;
    const SurfaceLook look = surfaceLook(m, looks);
    f.mix(look.color);
    f.mix(look.rainbow);
    f.mix(look.transparent);
    f.mix(m->effectiveRenderQueue());
    auto t = m->textures().find(Material::kMainTexture);
    if (t != m->textures().end()) f.mix(std::string_view(t->second));
}

// The renderer and its mesh are dereferenced unchecked, so both must be set.
void mixMesh(Fingerprint& f, const SceneMesh& sm, const MaterialLooks& looks) {
    const MeshRenderer& r = *sm.renderer;
    f.mix(r.mesh.get());
    // A mesh edited in place keeps its address, so the pointer alone could not tell the edit.
    f.mix(r.mesh->version());
    f.mix(r.mesh->vertexCount());
    f.mix(r.mesh->indices.size());
    f.mix(r.object().transform().localToWorld());
    f.mix(r.castShadows);
    f.mix(r.sortingOrder);
    f.mix(r.sharedMaterials().size());
    for (const auto& m : r.sharedMaterials()) mixMaterial(f, m.get(), looks);
    // The flag keeps a mesh without an outline distinct from one with it, whose colour and width
    // follow.
    f.mix(sm.outline != nullptr);
    if (sm.outline) {
        f.mix(sm.outline->outlineColor);
        f.mix(sm.outline->outlineWidth);
    }
}

void mixUi(Fingerprint& f, const UiSystem& ui) {
    f.mix(ui.drawList().size());
    for (const UiDrawCommand& c : ui.drawList()) {
        f.mix(c.kind);
        f.mix(c.sortingOrder);
        f.mix(c.corners);
        f.mix(c.rect);
        f.mix(c.clip.has_value());
        if (c.clip) f.mix(*c.clip);
        f.mix(c.color);
        f.mix(c.material.get());
        // The contents go in beside the pointer, because a material changed in place keeps its
        // address.
        if (c.material) {
            f.mix(std::string_view(c.material->name));
            f.mix(std::string_view(c.material->shader));
            for (const auto& [name, colour] : c.material->colors) {
                f.mix(std::string_view(name));
                f.mix(colour);
            }
        }
        f.mix(c.sprite.get());
        if (c.sprite) {
            f.mix(c.sprite->size);
            f.mix(c.sprite->border);
            f.mix(c.sprite->pixelsPerUnit);
            f.mix(c.sprite->pivot);
            f.mix(std::string_view(c.sprite->texturePath.native()));
        }
        f.mix(std::string_view(c.spriteName));
        f.mix(c.imageType);
        f.mix(c.fillMethod);
        f.mix(c.fillAmount);
        f.mix(c.preserveAspect);
        f.mix(std::string_view(c.text));
        f.mix(c.font.get());
        f.mix(std::string_view(c.fontName));
        f.mix(c.fontSize);
        f.mix(c.alignment);
    }
    f.mix(ui.guiLabels().size());
    for (const GuiLabelCommand& l : ui.guiLabels()) {
        f.mix(l.screenRect);
        f.mix(std::string_view(l.text));
        f.mix(l.style.fontSize);
        f.mix(l.style.color);
        f.mix(l.style.alignment);
        f.mix(l.style.font.get());
        f.mix(l.style.wordWrap);
    }
}

}  // namespace

FrameSignature signFrame(const FrameInputs& in) {
    // Particles give a default signature at once, with nothing hashed, instead of the true flag
    // and hash returned at the end.
    if (in.particles) return {};
    Fingerprint f;
    f.mix(in.screen);
    f.mix(in.framebuffer);
    // Field by field: a struct's padding holds whatever was there.
    const RenderDetail& d = in.detail;
    f.mix(d.specular);
    f.mix(d.rim);
    f.mix(d.stencilOutline);
    f.mix(d.outlineGlow);
    f.mix(d.shadowBlobs);
    f.mix(d.textureMipBase);
    f.mix(d.particleSoftness);
    f.mix(d.particleNearFade);
    // The list comes in draw order, which is how a camera's depth counts: moving depths 0 and 1 to
    // 0 and 5 keeps the order and adds no change, while swapping two differing cameras does.
    const auto cameras = Camera::allCameras();
    f.mix(cameras.size());
    for (const auto& c : cameras) mixCamera(f, *c);
    // A null list adds nothing, while an empty one adds its count of 0. With any mesh in the list,
    // looks must be set too.
    if (in.meshes) {
        f.mix(in.meshes->size());
        for (const SceneMesh& sm : *in.meshes) mixMesh(f, sm, *in.looks);
    }
    if (in.ui) mixUi(f, *in.ui);
    return {true, f.value()};
}

}  // namespace eng
