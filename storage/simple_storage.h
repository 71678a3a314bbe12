// Typed single values in the preference store, each write saved at once; booleans stored as 2 / 1.
#pragma once

#include <string>

namespace storage {

// Reads and writes of the running engine's preference store. A stored boolean is the integer
// 2 (true) or 1 (false); reading 0 (never written) or anything above 1 gives true.
// Each save writes the value and saves the store at once. When the file cannot be written the
// value is still set in memory (the next save tries again) and the save throws eng::Error naming
// the file and the reason; eng::PreferenceStore::trySave() and saveError() serve callers that
// must carry on without an exception.
class SimpleStorage {
public:
    static void save(const std::string& key, int data);
    static void save(const std::string& key, float data);
    static void save(const std::string& key, const std::string& data);
    // Keeps a string literal from choosing the boolean form.
    static void save(const std::string& key, const char* data) { save(key, std::string(data)); }
    static void save(const std::string& key, bool bo);

    static int loadInt(const std::string& key);
    static float loadFloat(const std::string& key);
    static std::string loadString(const std::string& key);
    static bool loadBool(const std::string& key);

    static void deleteAll();

    // The decoding of a stored boolean, shared with readers of the store that bypass this class.
    static bool decodeBool(int stored) { return stored == 0 || stored > 1; }
    static int encodeBool(bool value) { return value ? 2 : 1; }
};

}  // namespace storage
