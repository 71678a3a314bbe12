// Renderers: what the GL renderer draws for an object (a mesh with its materials).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {

// Materials by slot. sharedMaterial() is whatever the slot holds (the asset until an own copy
// was made); material() replaces the slot with an own copy on first access and returns that copy
// from then on, so changes to it touch this renderer only. Changes to sharedMaterial() reach
// every renderer that shares the asset.
class Renderer : public Component {
public:
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void setSharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> ms);

    // The own copy of slot 0 (a default material when the slot is empty).
    Material& material();
    // Own copies of every slot.
    const std::vector<std::shared_ptr<Material>>& materials();
    bool hasOwnMaterial(size_t slot = 0) const { return slot < owned_.size() && owned_[slot]; }

    bool castShadows = true;
    bool receiveShadows = true;
    // Draw order among transparent objects.
    int sortingOrder = 0;

    // World-space bounds of what it draws; empty bounds at the object's position when it has none.
    virtual Bounds worldBounds() const;

protected:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;
};

class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;
    Bounds worldBounds() const override;
};

// Drawn like a mesh renderer; bones are not modelled.
class SkinnedMeshRenderer : public MeshRenderer {};

}  // namespace eng
