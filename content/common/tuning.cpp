// A toy's tuning values from its text asset.
#include "content/common/tuning.h"

#include "engine/core/error.h"
#include "storage/loader.h"

namespace tuning {

Values Values::load(const std::string& toy) {
    const std::string path = "data/" + toy;
    auto json = Loader::Json<storage::Json>(path);
    if (!json.is_object()) throw eng::Error("Failed to load tuning '" + path + "': not an object");
    return Values(path, std::move(json));
}

void Values::fail(const std::string& key, const char* what) const {
    throw eng::Error("Failed to load tuning '" + where_ + "': '" + key + "' " + what);
}

// The reference points into json_, so it is good only while this object lives. fail() throws, so
// the end iterator is never dereferenced.
const storage::Json& Values::member(const std::string& key) const {
    auto it = json_.find(key);
    if (it == json_.end()) fail(key, "is missing");
    return *it;
}

// Whole numbers pass too: 3 reads as 3.0f.
float Values::number(const std::string& key) const {
    const auto& v = member(key);
    if (!v.is_number()) fail(key, "is not a number");
    return v.get<float>();
}

int Values::integer(const std::string& key) const {
    const auto& v = member(key);
    // The range is checked in 64 bits before narrowing, so 2147483648, one past INT32_MAX, throws
    // instead of wrapping to a negative int.
    if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX)
        fail(key, "is not a whole number");
    return static_cast<int>(v.get<int64_t>());
}

bool Values::flag(const std::string& key) const {
    const auto& v = member(key);
    if (!v.is_boolean()) fail(key, "is not true or false");
    return v.get<bool>();
}

std::string Values::text(const std::string& key) const {
    const auto& v = member(key);
    if (!v.is_string()) fail(key, "is not a text");
    return v.get<std::string>();
}

std::vector<Values> Values::list(const std::string& key) const {
    const auto& v = member(key);
    if (!v.is_array()) fail(key, "is not a list");
    std::vector<Values> out;
    for (size_t i = 0; i < v.size(); ++i) {
        // The entry's place becomes its path in later messages: the third entry of "skins" in
        // "data/toy" is "data/toy skins[2]", and lists inside it extend that further.
        const std::string where = where_ + " " + key + "[" + std::to_string(i) + "]";
        if (!v[i].is_object()) throw eng::Error("Failed to load tuning '" + where + "': not an object");
        // Each entry holds its own copy of the JSON, so it may outlive the object it was read
        // from. An empty list gives an empty vector, not an error.
        out.push_back(Values(where, v[i]));
    }
    return out;
}

}  // namespace tuning
