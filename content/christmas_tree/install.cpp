#include "content/christmas_tree/christmas_tree_content.h"

#include "engine/core/engine.h"

namespace christmas_tree_content {

void install(eng::Engine&) {}

}  // namespace christmas_tree_content
