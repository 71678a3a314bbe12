// Renderer material slots and bounds.
#include "engine/render/renderer.h"

#include "engine/core/scene_object.h"

namespace eng {

// Keeps the material slots and their ownership flags in step: both vectors have the same length,
// and a flag is true once its slot holds this renderer's own copy. Setters clear the flags of the
// slots they fill, so the next access through material() or materials() copies again, while later
// accesses reuse that copy. Bounds come from the mesh, or from the object's position without one.
void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        owned_.push_back(false);
    } else {
        materials_[0] = std::move(m);
        owned_[0] = false;
    }
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> ms) {
    materials_ = std::move(ms);
    owned_.assign(materials_.size(), false);
}

Material& Renderer::material() {
    // Adds one null slot, so that index 0 exists in both vectors below.
    if (materials_.empty()) setSharedMaterial(nullptr);
    if (!owned_[0]) {
        materials_[0] =
            materials_[0] ? materials_[0]->instantiate() : std::make_shared<Material>("Standard", "Default");
        owned_[0] = true;
    }
    return *materials_[0];
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i) {
        if (owned_[i]) continue;
        materials_[i] =
            materials_[i] ? materials_[i]->instantiate() : std::make_shared<Material>("Standard", "Default");
        owned_[i] = true;
    }
    return materials_;
}

Bounds Renderer::worldBounds() const { return {transform().position(), {0, 0, 0}}; }

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return Renderer::worldBounds();
    return mesh->bounds().transformed(transform().localToWorld());
}

}  // namespace eng
