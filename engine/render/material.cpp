// Material properties and instances.
#include "engine/render/material.h"

namespace eng {

// Lookups use find rather than operator[], so reading an unset property returns the default
// without adding an entry that hasColor or hasFloat would then report.
Color Material::getColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::white() : it->second;
}

float Material::getFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

std::string Material::getTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? std::string{} : it->second;
}

// The maps are copied by value, so later edits to the instance leave this material alone.
std::shared_ptr<Material> Material::instantiate() const {
    auto m = std::make_shared<Material>(*this);
    m->name_ = name_ + " (Instance)";
    return m;
}

}  // namespace eng
