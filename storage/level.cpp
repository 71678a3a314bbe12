// JSON form of a level's record.
#include "storage/level.h"

namespace Level {

// Converts a level's record to and from JSON under fixed member names, which both directions must
// share for saved records to load.
void to_json(storage::Json& j, const LevelModel& m) {
    j = storage::Json{{"ID", m.id}, {"IsOpen", m.isOpen}, {"Star", m.star}, {"CompleteTime", m.completeTime}};
}

// Reading {"Star": 2} sets star and leaves the other fields alone.
void from_json(const storage::Json& j, LevelModel& m) {
    storage::requireObject(j, "LevelModel");
    storage::readMember(j, "ID", m.id);
    storage::readMember(j, "IsOpen", m.isOpen);
    storage::readMember(j, "Star", m.star);
    storage::readMember(j, "CompleteTime", m.completeTime);
}

}  // namespace Level
