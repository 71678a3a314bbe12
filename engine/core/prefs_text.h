// The preference store's file format, {"ints": {...}, "floats": {...}, "strings": {...}}, read
// and written in time linear in its size.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

using PreferenceValue = std::variant<int, float, std::string>;
using PreferenceValues = std::map<std::string, PreferenceValue>;

// Far above anything the game writes (a few kilobytes) and small enough to read on any phone:
// a larger file is not read at all.
constexpr size_t kMaxPreferenceFileBytes = 8u << 20;

struct PreferenceText {
    PreferenceValues values;
    // What was dropped or repaired, for one warning; empty when the text was clean.
    std::string problem;
};

// Reads a store. Throws eng::Error when the text is not a store at all (not JSON, not an
// object, nested deeper than kMaxStoredJsonDepth). A bad value costs only itself: one of the
// wrong kind or out of range, a string that is not UTF-8 or holds a NUL, is dropped; of a key
// given twice the last is kept; a section given twice is joined.
PreferenceText readPreferenceText(std::string_view text);

std::string writePreferenceText(const PreferenceValues& values);

}  // namespace eng
