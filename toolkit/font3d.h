// 3D digits: spells a short text with one cloned model per character.
// Kept for 3D scene content that spells numbers; no toy uses it yet.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"

namespace eng {
class SceneObject;
}

// One character's model.
struct Number3D {
    char16_t key = 0;
    eng::Template number;
};

// Characters are counted in 16-bit units of `text` (UTF-8 in, as every string of the game).
// Create adds models without removing earlier ones; a character missing from `numbers` ends it
// there, keeping the characters before it.
class Font3D : public eng::Component {
public:
    enum class Layout { Middle = 0, Left = 1, Right = 2 };

    std::string text;
    // Distance between neighbouring characters along local x.
    float spaceX = 1;
    Layout layout = Layout::Middle;
    std::vector<Number3D> numbers;

    // Builds the characters as children of this object.
    void create();

private:
    void create(float offset, const std::u16string& chars);
    // A clone of the first entry for `key`, or none.
    eng::Ref<eng::SceneObject> getNumber(char16_t key);
};
