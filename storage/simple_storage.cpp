// Typed single values in the preference store.
#include "storage/simple_storage.h"

#include "engine/core/engine.h"

namespace storage {

namespace {
// Asks for the running engine on each call instead of keeping a reference, so no call uses the
// store of an earlier engine.
eng::PreferenceStore& prefs() { return eng::Engine::get().prefs(); }
}  // namespace

void SimpleStorage::save(const std::string& key, int data) {
    prefs().setInt(key, data);
    prefs().save();
}

void SimpleStorage::save(const std::string& key, float data) {
    prefs().setFloat(key, data);
    prefs().save();
}

void SimpleStorage::save(const std::string& key, const std::string& data) {
    prefs().setString(key, data);
    prefs().save();
}

// False goes in as 1, which keeps it apart from the 0 that loadBool reads as true.
void SimpleStorage::save(const std::string& key, bool bo) {
    prefs().setInt(key, encodeBool(bo));
    prefs().save();
}

int SimpleStorage::loadInt(const std::string& key) { return prefs().getInt(key); }
float SimpleStorage::loadFloat(const std::string& key) { return prefs().getFloat(key); }
std::string SimpleStorage::loadString(const std::string& key) { return prefs().getString(key); }
bool SimpleStorage::loadBool(const std::string& key) { return decodeBool(prefs().getInt(key)); }

// Clears the whole store, including keys written without this class; the save then carries the
// clearing to the file.
void SimpleStorage::deleteAll() {
    prefs().deleteAll();
    prefs().save();
}

}  // namespace storage
