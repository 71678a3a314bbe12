// Saving what a player paid for or earned the moment it is written.
#pragma once

#include <string>

namespace player_save {

// Writes a stored boolean (the encoding of SimpleStorage) into the store in memory only; pair it
// with now().
void setBool(const std::string& key, bool value);

// Saves the preference store now. When the save fails (a read-only folder, a full disk) every
// value stays in memory, the store stays unsaved so the next save point tries again, and one
// warning says so; further failures stay quiet until a save goes through. True when saved.
bool now();

}  // namespace player_save
