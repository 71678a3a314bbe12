// Helpers for the record types' JSON conversions: members are read by name and missing ones keep their value.
// Kept for the record types of the tracker, the economy layer and the level records.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "engine/core/error.h"
#include "engine/core/json_number.h"
#include "engine/core/stored_json.h"

namespace storage {

using Json = nlohmann::ordered_json;

// A record is always a JSON object; anything else is not valid for the type.
inline void requireObject(const Json& j, const char* type) {
    if (!j.is_object()) throw eng::Error(std::string("JSON for ") + type + " is not an object: " + eng::storedValueText(j, 80));
}

// Sets `out` from the member `name` when present. A number or string that does not fit `out`
// (out of range, a fraction for an integer, the wrong kind) is an error naming the member; it is
// checked before any conversion, so a stored file can never cause an undefined one.
template <class T>
void readMember(const Json& j, const char* name, T& out) {
    auto it = j.find(name);
    if (it == j.end()) return;
    bool ok = true;
    if constexpr (std::is_arithmetic_v<T>) {
        auto v = eng::checkedNumber<T>(*it);
        if (v) out = *v;
        ok = v.has_value();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) out = it->template get<std::string>();
        ok = it->is_string();
    } else {
        it->template get_to(out);
    }
    if (!ok)
        throw eng::Error(std::string("\"") + name + "\": " +
                         eng::storedValueText(*it, 40) +
                         " does not fit the field");
}

}  // namespace storage
