// Scripted input for headless runs: one line a step, "FRAME verb [args]"; pointer lines are
// "FRAME down|move|up|tap X Y [FINGER]".
#pragma once

#include <string>
#include <vector>

#include "engine/core/error.h"

namespace eng {

struct ScriptLine {
    enum class Verb { Down, Move, Up, Video, Quit, Screenshot, Back };
    int frame = 0;
    Verb verb = Verb::Down;
    // Screen pixels from the top-left corner, as in a screenshot.
    float x = 0, y = 0;
    // Which finger a pointer line moves (0, the first, unless the line names another).
    int finger = 0;
    // "succeed" / "fail" for Video, the path for Screenshot.
    std::string arg;
    int sourceLine = 0;
};

// The last frame a script may name: a run counts frames in an int, with room for a tap's up
// and the frames that follow the last line.
constexpr int kMaxScriptFrame = 1'000'000'000;

class ScriptError : public Error {
public:
    using Error::Error;
};

// Parses a whole script. Blank lines and lines starting with '#' are skipped. "tap" becomes a
// down in its frame and an up in the next. Lines come back sorted by frame, stable.
// Throws ScriptError naming the line ("line 3: ...") for anything it does not understand.
std::vector<ScriptLine> parseScript(const std::string& text);

}  // namespace eng
