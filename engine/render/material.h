// Materials: a shader name with keywords and named colour, float and texture properties.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/math.h"

namespace eng {

// Materials are shared assets (std::shared_ptr); a renderer's own material is a copy made on
// first use (see Renderer::material). Reading a property that was never set gives a default.
class Material {
public:
    static constexpr const char* kMainColor = "_Color";
    static constexpr const char* kMainTexture = "_MainTex";

    explicit Material(std::string shader = "Standard", std::string name = "Material")
        : name_(std::move(name)), shader_(std::move(shader)) {}

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& shader() const { return shader_; }
    void setShader(std::string s) { shader_ = std::move(s); }

    void enableKeyword(const std::string& k) { keywords_.insert(k); }
    void disableKeyword(const std::string& k) { keywords_.erase(k); }
    bool isKeywordEnabled(const std::string& k) const { return keywords_.count(k) != 0; }
    const std::set<std::string>& keywords() const { return keywords_; }

    void setColor(const std::string& property, const Color& c) { colors_[property] = c; }
    // White when never set.
    Color getColor(const std::string& property) const;
    bool hasColor(const std::string& property) const { return colors_.count(property) != 0; }
    Color color() const { return getColor(kMainColor); }
    void setColor(const Color& c) { setColor(kMainColor, c); }

    void setFloat(const std::string& property, float v) { floats_[property] = v; }
    // 0 when never set.
    float getFloat(const std::string& property) const;
    bool hasFloat(const std::string& property) const { return floats_.count(property) != 0; }

    // Textures and sprites by resource name.
    void setTexture(const std::string& property, std::string texture) { textures_[property] = std::move(texture); }
    std::string getTexture(const std::string& property) const;
    std::string mainTexture() const { return getTexture(kMainTexture); }
    void setMainTexture(std::string texture) { setTexture(kMainTexture, std::move(texture)); }

    bool transparent = false;
    // Draw order bucket: opaque 2000, transparent 3000 by convention; -1 picks by `transparent`.
    int renderQueue = -1;
    int effectiveRenderQueue() const { return renderQueue >= 0 ? renderQueue : transparent ? 3000 : 2000; }

    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, std::string>& textures() const { return textures_; }

    // A copy with every property, named "<name> (Instance)".
    std::shared_ptr<Material> instantiate() const;

private:
    std::string name_;
    std::string shader_;
    std::set<std::string> keywords_;
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::string> textures_;
};

}  // namespace eng
