/*
 * Turns the text of an input script into a list of steps ordered by frame. Each line is split into
 * words, its frame and verb are checked, and the arguments that verb takes are read into a
 * ScriptLine. The number readers report failure to parseScript, which throws at the first bad
 * line, so a caller gets either the whole script or none of it.
 */
#include "engine/platform/headless/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/input.h"

namespace eng {

namespace {

// The whole word must be the number: "12x" stops early and "+5" does not start, so both fail, as
// does a value too large for an int.
bool parseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Pixels far off any screen (or not finite) would only turn into undefined conversions later.
constexpr float kMaxCoordinate = 100000.0f;
constexpr size_t kMaxQuotedChars = 200;

bool parseFloat(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also reads "inf" and "nan", hence the finite test.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out) && std::fabs(out) <= kMaxCoordinate;
}

// A line as an error quotes it: its start only, and nothing a terminal would act on.
std::string quotedLine(const std::string& raw) {
    std::string out;
    for (size_t i = 0; i < raw.size() && i < kMaxQuotedChars; ++i) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, pass the
        // control test and index kHex below zero. Byte 0x1b comes out as \x1b.
        auto c = static_cast<unsigned char>(raw[i]);
        if (c < 0x20 || c == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (raw.size() > kMaxQuotedChars) out += "...";
    return out;
}

}  // namespace

std::vector<ScriptLine> parseScript(const std::string& text) {
    std::vector<ScriptLine> out;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // getline leaves the carriage return of a CRLF file, which a quoted line would otherwise
        // show as \x0d.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty() || w[0][0] == '#') continue;
        // Always throws, so the code after each check can rely on it, such as reading w[1] after
        // the size test.
        auto fail = [&](const std::string& why) {
            throw ScriptError("line " + std::to_string(lineNo) + ": " + why + ": \"" + quotedLine(raw) + "\"");
        };
        ScriptLine line;
        line.sourceLine = lineNo;
        if (!parseInt(w[0], line.frame) || line.frame < 1 || line.frame > kMaxScriptFrame)
            fail("the frame must be a whole number from 1 to " + std::to_string(kMaxScriptFrame));
        if (w.size() < 2) fail("a verb is missing");
        const std::string& verb = w[1];
        auto readPoint = [&] {
            if (w.size() != 4 && w.size() != 5) fail("'" + verb + "' takes X and Y, and a finger number");
            if (!parseFloat(w[2], line.x) || !parseFloat(w[3], line.y)) fail("X and Y must be numbers");
            if (w.size() == 5 && (!parseInt(w[4], line.finger) || line.finger < 0 || line.finger >= kMaxFingers))
                fail("the finger must be a whole number from 0 to " + std::to_string(kMaxFingers - 1));
        };
        if (verb == "down" || verb == "move" || verb == "up" || verb == "tap") {
            readPoint();
            line.verb = verb == "down" || verb == "tap" ? ScriptLine::Verb::Down
                        : verb == "move"                ? ScriptLine::Verb::Move
                                                        : ScriptLine::Verb::Up;
            out.push_back(line);
            // "10 tap 5 6" gives Down in frame 10 and Up in frame 11 with the same point and
            // finger. From the last allowed frame, Up lands one past kMaxScriptFrame.
            if (verb == "tap") {
                ScriptLine up = line;
                up.verb = ScriptLine::Verb::Up;
                up.frame = line.frame + 1;
                out.push_back(up);
            }
        } else if (verb == "video") {
            if (w.size() != 3 || (w[2] != "succeed" && w[2] != "fail")) fail("'video' takes succeed or fail");
            line.verb = ScriptLine::Verb::Video;
            line.arg = w[2];
            out.push_back(line);
        } else if (verb == "quit") {
            if (w.size() != 2) fail("'quit' takes nothing");
            line.verb = ScriptLine::Verb::Quit;
            out.push_back(line);
        } else if (verb == "back") {
            if (w.size() != 2) fail("'back' takes nothing");
            line.verb = ScriptLine::Verb::Back;
            out.push_back(line);
        } else if (verb == "screenshot") {
            if (w.size() != 3) fail("'screenshot' takes a path");
            line.verb = ScriptLine::Verb::Screenshot;
            line.arg = w[2];
            out.push_back(line);
        } else {
            fail("unknown verb '" + verb + "'");
        }
    }
    // Stability keeps the written order inside a frame: a tap in frame 10 followed by a down in
    // frame 11 lifts the finger before pressing again.
    std::stable_sort(out.begin(), out.end(), [](const ScriptLine& a, const ScriptLine& b) { return a.frame < b.frame; });
    return out;
}

}  // namespace eng
