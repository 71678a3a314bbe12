#include "content/knock_nails/knock_nails_content.h"

#include "engine/core/engine.h"

namespace knock_nails_content {

void install(eng::Engine&) {}

}  // namespace knock_nails_content
