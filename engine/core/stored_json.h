// JSON read back from files anyone could have written: bounded nesting, tolerant numbers.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

// Deeper than any stored file we write (the store is 2 levels, records 4) and far below what
// copying, comparing or writing a value recursively survives on a 1 MB stack.
constexpr int kMaxStoredJsonDepth = 32;

// Parses a stored file. Throws eng::Error when it is not JSON or nests arrays and objects
// deeper than kMaxStoredJsonDepth, so the caller treats it as damaged. A number beyond what a
// double holds (1e400) reads as null, so it costs that value alone, as any value of the wrong
// kind does.
nlohmann::ordered_json parseStoredJson(std::string_view text);

// The text parseStoredJson parses: refused (eng::Error) when nested too deep, with null in place
// of each number beyond a double; for readers that parse it their own way.
std::string screenedStoredJson(std::string_view text);

// A value for a warning: at most `limit` characters of its JSON text.
std::string storedValueText(const nlohmann::ordered_json& value, size_t limit);

}  // namespace eng
