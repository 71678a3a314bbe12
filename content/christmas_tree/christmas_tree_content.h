// Scene data of the toy: its scene and templates.
#pragma once

namespace eng {
class Engine;
}

namespace christmas_tree_content {
// Registers the toy's scene and templates (nothing yet: the toy is still being built).
void install(eng::Engine& engine);
}  // namespace christmas_tree_content
