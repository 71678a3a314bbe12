// Saving what a player paid for or earned the moment it is written.
#include "shell/player_save.h"

#include <exception>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "storage/simple_storage.h"

namespace player_save {

namespace {
// Per engine: whether the last failure has been reported already.
struct SaveState {
    bool warned = false;
};
}  // namespace

void setBool(const std::string& key, bool value) {
    eng::Engine::get().prefs().setInt(key, storage::SimpleStorage::encodeBool(value));
}

bool now() {
    auto& engine = eng::Engine::get();
    auto& state = engine.service<SaveState>();
    try {
        engine.prefs().save();
        state.warned = false;
        return true;
    } catch (const std::exception& e) {
        if (!state.warned)
            eng::Log::warning(std::string("Could not save the player's progress (") + e.what() +
                              "); it is kept for this run and saved again at the next save point");
        state.warned = true;
        return false;
    }
}

}  // namespace player_save
