// Configuration text assets.
#include "storage/excel.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

// Asks the running engine's resources for the texts and leaves their contents unread.
void Excel::load() {
    for (const auto& asset : eng::Engine::get().resources().textsInFolder("config")) eng::Log::info(asset.name);
}
