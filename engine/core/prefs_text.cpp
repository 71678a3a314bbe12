/*
 * Turns preference text into typed values and back. Reading goes in stages: the text is screened,
 * bytes JSON cannot hold are marked, then the parser sends its events to StoreReader, which fills
 * the value map and notes what it dropped, met twice or joined. A bad value costs only itself,
 * while text that is not a JSON object or nests too deep throws Error. Writing builds the three
 * sections by hand from the same map, in the layout the reader expects.
 */
#include "engine/core/prefs_text.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/json_number.h"
#include "engine/core/stored_json.h"

namespace eng {

namespace {

using nlohmann::json;

// A hostile file could hold a million bad values; one warning names the first few.
constexpr size_t kNamedInWarning = 8;

// The length of the valid UTF-8 sequence at s[i], 0 when it is not one.
size_t utf8Length(std::string_view s, size_t i) {
    // Past the end this gives 0, which is no continuation byte, so a sequence cut short by the end
    // of the text is refused without further bounds checks.
    auto at = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    auto cont = [&](size_t k) { return (at(k) & 0xC0u) == 0x80u; };
    unsigned c = at(i);
    if (c < 0x80) return 1;
    // C0 and C1 could only begin overlong forms of ASCII, so two-byte sequences start at C2.
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        // After E0 a second byte below A0 would be overlong; after ED one above 9F would be a
        // surrogate (ED A0 80 is U+D800).
        unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
        return at(i + 1) >= lo && at(i + 1) <= hi && cont(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        // The same for four bytes: F0 needs 90 or more to avoid overlong forms, and F4 stops at 8F
        // because U+10FFFF is the last code point.
        unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
        return at(i + 1) >= lo && at(i + 1) <= hi && cont(i + 2) && cont(i + 3) ? 4 : 0;
    }
    return 0;
}

// Inside strings, each byte JSON cannot hold (not UTF-8, a raw control character) becomes an
// escaped NUL, which no stored string may hold: the value it was in is then dropped by itself
// instead of the parser refusing the whole file.
std::string markBadBytes(std::string_view text) {
    std::string out;
    size_t copiedTo = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (!inString) {
            inString = c == '"';
            ++i;
            continue;
        }
        if (c == '"') {
            inString = false;
            ++i;
        } else if (c == '\\') {
            // Steps over the escaped character, so an escaped quote does not end the string. A
            // backslash at the very end takes i past the text, which just ends the loop.
            i += 2;
        } else if (size_t n = utf8Length(text, i); n == 0 || static_cast<unsigned char>(c) < 0x20) {
            // Copies the good stretch before the bad byte. With a quote, a, FF, b, quote, the bad
            // byte is at 2: two characters are copied, the escape is added and copying resumes at
            // 3.
            out.append(text.substr(copiedTo, i - copiedTo));
            out += "\\u0000";
            copiedTo = ++i;
        } else {
            i += n;
        }
    }
    // A bad byte is only looked for after an opening quote, so any replacement leaves copiedTo
    // above 0.
    if (copiedTo == 0) return std::string(text);
    out.append(text.substr(copiedTo));
    return out;
}

// A key or value for a warning: quoted, short, control characters shown as escapes.
std::string shown(std::string_view text) {
    std::string cut(text.substr(0, 40));
    // The cut counts bytes and may split a character; the replace handler keeps dump from throwing
    // on that.
    std::string out = json(cut).dump(-1, ' ', true, json::error_handler_t::replace);
    return text.size() > 40 ? out.substr(0, out.size() - 1) + "...\"" : out;
}

enum class Kind { None, Int, Float, String };

Kind kindOf(const std::string& section) {
    if (section == "ints") return Kind::Int;
    if (section == "floats") return Kind::Float;
    if (section == "strings") return Kind::String;
    return Kind::None;
}

// Events of the parser, straight into the values: no tree is built, nothing is looked up twice.
class StoreReader : public nlohmann::json_sax<json> {
public:
    PreferenceValues values;
    // dropped and twice stop growing at kNamedInWarning names while their counts run on, so the
    // warning can still give the true total.
    std::vector<std::string> dropped, twice, joined;
    size_t droppedCount = 0, twiceCount = 0;

    // A null fits no kind, so inside a known section it is reported as dropped.
    bool null() override { return scalar(json()); }
    bool boolean(bool v) override { return scalar(json(v)); }
    bool number_integer(number_integer_t v) override { return scalar(json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return scalar(json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return scalar(json(v)); }
    bool string(string_t& v) override {
        // The common case, a string in its own section, without a JSON value around it.
        if (depth_ == 2 && kind_ == Kind::String) {
            if (!acceptKey()) return true;
            if (v.find('\0') != std::string::npos) drop(shown(key_) + " (not UTF-8 or holding a NUL)");
            else put(std::move(v));
            return true;
        }
        return scalar(json(std::move(v)));
    }
    bool binary(binary_t&) override { return scalar(json()); }

    bool start_object(std::size_t) override { return open(true); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& k) override {
        if (depth_ == 1) {
            section_ = k;
            std::string name = "\"" + k + "\"";
            // The insert fails from the second appearance on; the search keeps a section given
            // three times from being named twice.
            if (kindOf(k) != Kind::None && !sections_.insert(k).second &&
                std::find(joined.begin(), joined.end(), name) == joined.end())
                joined.push_back(name);
        } else if (depth_ == 2) {
            key_ = k;
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        throw Error(std::string("not JSON: ") + e.what());
    }

private:
    // Containers open now: 1 inside the root object, 2 inside a section, 3 or more inside a value
    // that is itself a container.
    int depth_ = 0;
    std::string section_, key_;
    // Stays None in an unknown section or one that is not an object, which makes everything inside
    // pass unread.
    Kind kind_ = Kind::None;
    std::set<std::string> sections_;

    bool open(bool object) {
        if (depth_ == 0) {
            if (!object) throw Error("not a JSON object");
        }
        if (++depth_ > kMaxStoredJsonDepth)
            throw Error("nested deeper than " + std::to_string(kMaxStoredJsonDepth) + " levels");
        if (depth_ == 2) {
            kind_ = kindOf(section_);
            if (kind_ != Kind::None && !object) drop("\"" + section_ + "\" is not an object");
            // The section was reported once as a whole; with None its elements are not reported
            // again, so "ints": [1, 2] gives one entry.
            if (!object) kind_ = Kind::None;
        } else if (depth_ == 3 && kind_ != Kind::None) {
            // Only the outermost container is reported. What it holds arrives at depth 3 or more,
            // where scalars are ignored.
            if (acceptKey()) drop(shown(key_) + " = " + (object ? "an object" : "an array"));
        }
        return true;
    }
    bool close() {
        if (--depth_ == 1) kind_ = Kind::None;
        return true;
    }

    void drop(const std::string& what) {
        if (droppedCount++ < kNamedInWarning) dropped.push_back(what);
    }
    void noteTwice(const std::string& k) {
        if (twiceCount++ < kNamedInWarning) twice.push_back(shown(k));
    }
    // A key given again (in any section) replaces what came before; a key JSON text cannot hold
    // costs its value. False when the value is to be skipped.
    bool acceptKey() {
        // The old value goes before the new one is judged: in "ints", a = 1 followed by a = "x"
        // leaves no a at all.
        if (values.erase(key_)) noteTwice(key_);
        if (key_.find('\0') == std::string::npos) return true;
        drop("a key that is not UTF-8 or holds a NUL");
        return false;
    }
    void put(PreferenceValue value) {
        // The store writes its keys in order: appending is then the cheap case.
        if (values.empty() || values.rbegin()->first < key_) values.emplace_hint(values.end(), key_, std::move(value));
        else values.insert_or_assign(key_, std::move(value));
    }

    bool scalar(const json& v) {
        if (depth_ == 0) throw Error("not a JSON object");
        if (depth_ == 1 && kindOf(section_) != Kind::None) drop("\"" + section_ + "\" is not an object");
        // Deeper scalars belong to a container already dropped in open().
        if (depth_ != 2 || kind_ == Kind::None) return true;
        if (!acceptKey()) return true;
        std::optional<PreferenceValue> value;
        if (kind_ == Kind::Int) {
            // 3.0 is taken as 3; 3.5 or a number beyond int leaves value empty and is dropped
            // below.
            if (auto n = checkedNumber<int>(v)) value = *n;
        } else if (kind_ == Kind::Float) {
            if (auto n = checkedNumber<float>(v)) value = *n;
        } else if (v.is_string()) {
            const auto& s = v.get_ref<const std::string&>();
            if (s.find('\0') != std::string::npos) {
                drop(shown(key_) + " (not UTF-8 or holding a NUL)");
                return true;
            }
            value = s;
        }
        if (value) put(std::move(*value));
        else drop(shown(key_) + " = " + storedValueText(v, 40));
        return true;
    }
};

std::string listed(const std::vector<std::string>& names, size_t count) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) out += (i ? ", " : " ") + names[i];
    if (count > names.size()) out += ", ...";
    return out;
}

}  // namespace

PreferenceText readPreferenceText(std::string_view text) {
    StoreReader reader;
    std::string marked = markBadBytes(screenedStoredJson(text));
    // The handlers return true or throw, so malformed text normally leaves through parse_error
    // with the parser's own message.
    if (!json::sax_parse(marked, &reader)) throw Error("not JSON");
    PreferenceText out;
    out.values = std::move(reader.values);
    if (reader.droppedCount > 0) {
        out.problem = "dropped " + std::to_string(reader.droppedCount) +
                      (reader.droppedCount == 1 ? " value" : " values") +
                      " of the wrong kind, out of range or not text, kept the rest:" +
                      listed(reader.dropped, reader.droppedCount);
    }
    if (reader.twiceCount > 0) {
        if (!out.problem.empty()) out.problem += "; ";
        out.problem += "kept the last of what was given twice:" + listed(reader.twice, reader.twiceCount);
    }
    if (!reader.joined.empty()) {
        if (!out.problem.empty()) out.problem += "; ";
        out.problem += "joined the sections given more than once:" + listed(reader.joined, reader.joined.size());
    }
    return out;
}

std::string writePreferenceText(const PreferenceValues& values) {
    std::string out = "{";
    auto quoted = [](const std::string& s) {
        bool plain = true;
        for (size_t i = 0; plain && i < s.size();) {
            auto c = static_cast<unsigned char>(s[i]);
            size_t n = utf8Length(s, i);
            // A bad byte has length 0, but it also clears plain, so the loop ends instead of
            // standing still.
            plain = n != 0 && c >= 0x20 && c != '"' && c != '\\';
            i += n;
        }
        if (plain) return "\"" + s + "\"";
        // A string that is not valid UTF-8 must not make the whole save fail.
        return json(s).dump(-1, ' ', false, json::error_handler_t::replace);
    };
    auto section = [&](const char* name, auto pick) {
        // out holds just the opening brace before the first section, which therefore gets no
        // comma.
        out += out.size() > 1 ? ",\n \"" : "\n \"";
        out += name;
        out += "\": {";
        bool first = true;
        for (const auto& [k, v] : values) {
            std::string text = pick(v);
            // Empty text means the value is of another kind. An empty string is still written,
            // since its text is a pair of quotes.
            if (text.empty()) continue;
            out += first ? "\n  " : ",\n  ";
            out += quoted(k);
            out += ": ";
            out += text;
            first = false;
        }
        out += first ? "}" : "\n }";
    };
    section("ints", [](const PreferenceValue& v) {
        auto* i = std::get_if<int>(&v);
        return i ? std::to_string(*i) : std::string();
    });
    section("floats", [](const PreferenceValue& v) {
        auto* f = std::get_if<float>(&v);
        // Written with the digits of the widened double: 0.1f becomes 0.10000000149011612, which
        // narrows back to the same float.
        return f ? json(*f).dump() : std::string();
    });
    section("strings", [&](const PreferenceValue& v) {
        auto* s = std::get_if<std::string>(&v);
        return s ? quoted(*s) : std::string();
    });
    out += "\n}";
    return out;
}

}  // namespace eng
