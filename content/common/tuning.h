// A toy's tuning values (skin lists, idle times, video thresholds), read from its text asset
// "data/<toy>" (assets/data/<toy>.json) through the resource loader.
#pragma once

#include <string>

#include "storage/json_member.h"

namespace tuning {

// One object of a toy's tuning, with its path for the messages.
class Values {
public:
    // Throws eng::Error "Failed to load tuning 'data/<toy>': ..." when the asset is missing, is
    // not valid JSON or not an object.
    static Values load(const std::string& toy);

    // The member `key`; throws eng::Error "Failed to load tuning '<path>': '<key>' ..." when it
    // is missing or of another kind.
    float number(const std::string& key) const;
    int integer(const std::string& key) const;
    bool flag(const std::string& key) const;
    std::string text(const std::string& key) const;
    // A list of objects.
    std::vector<Values> list(const std::string& key) const;

private:
    Values(std::string where, storage::Json json) : where_(std::move(where)), json_(std::move(json)) {}
    const storage::Json& member(const std::string& key) const;
    [[noreturn]] void fail(const std::string& key, const char* what) const;

    std::string where_;
    storage::Json json_;
};

}  // namespace tuning
