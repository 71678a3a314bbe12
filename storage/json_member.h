// Helpers for the record types' JSON conversions: members are read by name and missing ones keep their value.
// Kept for the record types of the tracker, the economy layer and the level records.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/error.h"

namespace storage {

using Json = nlohmann::ordered_json;

// A record is always a JSON object; anything else is not valid for the type.
inline void requireObject(const Json& j, const char* type) {
    if (!j.is_object()) throw eng::Error(std::string("JSON for ") + type + " is not an object: " + j.dump());
}

// Sets `out` from the member `name` when present; a member of the wrong kind throws.
template <class T>
void readMember(const Json& j, const char* name, T& out) {
    if (auto it = j.find(name); it != j.end()) it->template get_to(out);
}

}  // namespace storage
