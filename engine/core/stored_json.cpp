#include "engine/core/stored_json.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/error.h"

namespace eng {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of a JSON number at the start of `s`, 0 when there is none.
size_t numberLength(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    if (i >= s.size() || !isDigit(s[i])) return 0;
    if (s[i] == '0') ++i;
    else
        while (i < s.size() && isDigit(s[i])) ++i;
    if (i + 1 < s.size() && s[i] == '.' && isDigit(s[i + 1])) {
        i += 2;
        while (i < s.size() && isDigit(s[i])) ++i;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j])) ++j;
            i = j;
        }
    }
    return i;
}

bool overflowsDouble(std::string_view number) {
    // Integers fit a 64-bit one or are read as doubles; only those beyond a double fail.
    std::string copy(number);
    return std::isinf(std::strtod(copy.c_str(), nullptr));
}

// One pass over the text, outside strings: refuses deep nesting before the parser builds
// anything, and puts null where a number would overflow. The text stays as it is otherwise,
// so syntax errors still come from the parser.
std::string screened(std::string_view text) {
    std::string out;
    size_t copiedTo = 0;
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxStoredJsonDepth)
                throw Error("nested deeper than " + std::to_string(kMaxStoredJsonDepth) + " levels");
        } else if (c == ']' || c == '}') {
            if (depth > 0) --depth;
        } else if (c == '-' || isDigit(c)) {
            size_t n = numberLength(text.substr(i));
            if (n == 0) continue;
            if (overflowsDouble(text.substr(i, n))) {
                out.append(text.substr(copiedTo, i - copiedTo));
                out += "null";
                copiedTo = i + n;
            }
            i += n - 1;
        }
    }
    if (copiedTo == 0) return std::string(text);
    out.append(text.substr(copiedTo));
    return out;
}

}  // namespace

std::string screenedStoredJson(std::string_view text) { return screened(text); }

nlohmann::ordered_json parseStoredJson(std::string_view text) {
    std::string checked = screened(text);
    try {
        return nlohmann::ordered_json::parse(checked);
    } catch (const nlohmann::json::exception& e) {
        throw Error(std::string("not JSON: ") + e.what());
    }
}

std::string storedValueText(const nlohmann::ordered_json& value, size_t limit) {
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > limit) text.resize(limit);
    return text;
}

}  // namespace eng
