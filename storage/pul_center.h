// String arrays kept in the preference store as one string, elements joined by a separator.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Stored lists of strings: each kept under one preference key as a joined string.
// Writes go to the store without an explicit save (the engine saves on scene change and quit).
class PulCenter {
public:
    using StringArray = std::vector<std::string>;
    static constexpr char kDefaultSeparator = '\n';

    // False, writing nothing, for an empty array or a failed write.
    static bool setStringArray(const std::string& key, char separator, const StringArray& stringArray);
    static bool setStringArray(const std::string& key, const StringArray& stringArray);
    // Empty for a key never written; otherwise the stored text split at every separator (empty pieces kept).
    static StringArray getStringArray(const std::string& key, char separator);
    static StringArray getStringArray(const std::string& key);

    // A new array: `strs` (missing counts as empty) followed by `str`. A missing or empty `str`
    // logs "Empty string." and gives no array.
    static std::optional<StringArray> insertString(const std::optional<StringArray>& strs,
                                                   const std::optional<std::string>& str);
    static bool checkStringInList(const StringArray& strs, const std::string& str);
};
