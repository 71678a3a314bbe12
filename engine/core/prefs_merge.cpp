/*
 * Parses the three texts, replays onto `theirs` each key that differs between `base` and `mine`,
 * and writes the result as text again.
 */
#include "engine/core/prefs_merge.h"

#include "engine/core/prefs_text.h"

namespace eng {

namespace {

PreferenceValues valuesOf(std::string_view text) {
    if (text.empty()) return {};
    try {
        return readPreferenceText(text).values;
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

std::string mergeSavedStore(std::string_view base, std::string_view mine, std::string_view theirs) {
    PreferenceValues merged;
    try {
        merged = readPreferenceText(theirs).values;
    } catch (const std::exception&) {
        // Handed back byte for byte, neither parsed nor rewritten.
        return std::string(mine);
    }
    PreferenceValues was = valuesOf(base);
    PreferenceValues now = valuesOf(mine);
    for (const auto& [key, value] : now) {
        auto it = was.find(key);
        // Values compare by kind as well as content, so int 1 changed to float 1 counts as a
        // change.
        if (it == was.end() || it->second != value) merged.insert_or_assign(key, value);
    }
    for (const auto& [key, value] : was)
        if (!now.contains(key)) merged.erase(key);
    return writePreferenceText(merged);
}

}  // namespace eng
