// Per-level records: one level's record, a component holding one, and a manager of all of them in one file.
// Kept for toys that want per-level records; none does yet, so its tests are its only callers.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "storage/json_member.h"
#include "storage/json_storage.h"

namespace Level {

struct LevelModel {
    int id = 0;
    bool isOpen = false;
    int star = 0;
    float completeTime = 0;
    friend bool operator==(const LevelModel&, const LevelModel&) = default;
};

void to_json(storage::Json& j, const LevelModel& m);
void from_json(const storage::Json& j, LevelModel& m);

// Holds the record of one level.
class LevelController : public eng::Component {
public:
    LevelModel model;
};

// All records by name; the file's only member is "models".
template <class T>
struct Levels {
    std::map<std::string, T> models;
};

template <class T>
void to_json(storage::Json& j, const Levels<T>& l) {
    j = storage::Json{{"models", l.models}};
}
template <class T>
void from_json(const storage::Json& j, Levels<T>& l) {
    storage::requireObject(j, "Levels");
    storage::readMember(j, "models", l.models);
}

using LoadDelegate = std::function<void()>;

// Keeps the records of type T in the file "LevelModles_" + device id + ".json".
template <class T>
class LevelManager : public eng::Component {
public:
    using Levels = Level::Levels<T>;

    Levels levels;
    // Scene data: the controller of the current level.
    eng::Ref<LevelController> levelController;

    std::string key() const { return "LevelModles_"; }

    // Reads the records; when there is no file yet, starts empty, lets `callback` add the first
    // records and saves them. The callback runs only in that case.
    void load(const LoadDelegate& callback) {
        if (auto stored = storage::JsonStorage::load<Levels>(key(), "/")) {
            levels = std::move(*stored);
            return;
        }
        levels = Levels{};
        if (callback) callback();
        save();
    }

    void save() { storage::JsonStorage::save(key(), levels, "/"); }
};

}  // namespace Level
