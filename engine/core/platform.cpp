/*
 * The default vibration only records a notice in the engine's journal.
 */
#include "engine/core/platform.h"

#include "engine/core/engine.h"

namespace eng {

void Platform::vibrate(Engine& engine) { engine.journal().notice("vibrate", {{"source", "device"}}); }

}  // namespace eng
