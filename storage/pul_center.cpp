// String arrays in the preference store.
#include "storage/pul_center.h"

#include <algorithm>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/log.h"

// Elements must not contain the separator: they are joined without escaping, and getStringArray
// would split such an element in two.
bool PulCenter::setStringArray(const std::string& key, char separator, const StringArray& stringArray) {
    if (stringArray.empty()) return false;
    try {
        std::string joined;
        for (size_t i = 0; i < stringArray.size(); ++i) {
            // The separator goes only between elements, so {"a", "b"} with ',' becomes "a,b". One
            // after the last element would read back as an extra empty element.
            if (i > 0) joined += separator;
            joined += stringArray[i];
        }
        eng::Engine::get().prefs().setString(key, joined);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool PulCenter::setStringArray(const std::string& key, const StringArray& stringArray) {
    return setStringArray(key, kDefaultSeparator, stringArray);
}

PulCenter::StringArray PulCenter::getStringArray(const std::string& key, char separator) {
    auto& prefs = eng::Engine::get().prefs();
    // Tells a key never written from stored empty text, which goes through the loop and gives one
    // empty element.
    if (!prefs.hasKey(key)) return {};
    std::string text = prefs.getString(key);
    StringArray out;
    size_t start = 0;
    for (;;) {
        size_t pos = text.find(separator, start);
        // The only way out of the loop: the rest after the last separator is the final element,
        // even when empty. With ',' the text "a,,b" gives "a", "", "b".
        if (pos == std::string::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}

PulCenter::StringArray PulCenter::getStringArray(const std::string& key) {
    return getStringArray(key, kDefaultSeparator);
}

// Works on a copy and leaves the store alone, so a caller who wants to keep the result must pass
// it to setStringArray.
std::optional<PulCenter::StringArray> PulCenter::insertString(const std::optional<StringArray>& strs,
                                                              const std::optional<std::string>& str) {
    if (!str || str->empty()) {
        eng::Log::error("Empty string.");
        return std::nullopt;
    }
    StringArray out = strs.value_or(StringArray{});
    out.push_back(*str);
    return out;
}

bool PulCenter::checkStringInList(const StringArray& strs, const std::string& str) {
    return std::find(strs.begin(), strs.end(), str) != strs.end();
}
