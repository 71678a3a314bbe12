// Scripted input: parsing, errors that name the line, and feeding events in their frames.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/headless/headless_platform.h"

using namespace eng;

TEST(Script, ParsesEveryVerbAndSortsByFrame) {
    auto lines = parseScript(
        "# a comment\n"
        "5 tap 100 200\n"
        "\n"
        "2 down 1.5 2\r\n"
        "3 move 3 4\n"
        "4 up 5 6\n"
        "6 video succeed\n"
        "7 screenshot out.png\n"
        "8 back\n"
        "9 quit\n");
    // Eight lines carry a verb, and the tap counts twice because it becomes a press in frame 5 and
    // a release in frame 6. The comment and the blank line add nothing, which gives nine.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0].frame, 2);
    // This line ends in a carriage return and newline, so the parser has to accept both line
    // endings.
    EXPECT_FLOAT_EQ(lines[0].x, 1.5f);
    EXPECT_EQ(lines[3].verb, ScriptLine::Verb::Down);  // the tap's press, frame 5
    EXPECT_EQ(lines[4].verb, ScriptLine::Verb::Up);    // and its release, frame 6
    EXPECT_EQ(lines[4].frame, 6);
    // The tap's release and the video line share frame 6. The release comes first, as the tap
    // stands earlier in the text.
    EXPECT_EQ(lines[5].arg, "succeed");
    EXPECT_EQ(lines[6].arg, "out.png");
    EXPECT_EQ(lines[7].verb, ScriptLine::Verb::Back);
    EXPECT_EQ(lines[8].verb, ScriptLine::Verb::Quit);
}

TEST(Script, BadLinesAreNamed) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"1 down 10\n", "line 1: 'down' takes X and Y"},
        {"1 down 1 2\nx tap 1 2\n", "line 2: the frame must be a whole number from 1"},
        {"0 tap 1 2\n", "line 1: the frame must be a whole number"},
        {"3 jump 1 2\n", "line 1: unknown verb 'jump'"},
        {"3 video maybe\n", "line 1: 'video' takes succeed or fail"},
        {"3 back now\n", "line 1: 'back' takes nothing"},
        {"3 tap a b\n", "line 1: X and Y must be numbers"},
        {"3\n", "line 1: a verb is missing"},
        // Frames a run cannot count to: the tap's up and the frames after the last line overflow.
        {"1 tap 1 1\n2147483647 tap 1 1\n", "line 2: the frame must be a whole number from 1 to 1000000000"},
        {"2147483647 quit\n", "line 1: the frame must be a whole number from 1 to 1000000000"},
        {"99999999999 quit\n", "line 1: the frame must be"},
        {"1 down 1 2 3 4\n", "line 1: 'down' takes X and Y, and a finger number"},
        {"1 tap 1 2 10\n", "line 1: the finger must be a whole number from 0 to 9"},
        {"1 move 1 2 -1\n", "line 1: the finger must be"},
        {"1 up 1 2 one\n", "line 1: the finger must be"},
    };
    // Each expected message is matched as a substring, so an entry may hold only the start of the
    // error. An accepted line is recorded as a failure and the remaining cases still run.
    for (const auto& c : cases) {
        try {
            parseScript(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(Script, AnErrorQuotesTheLinesStartOnlyAndNothingATerminalWouldAct) {
    std::string hostile = "1 jump \x1b]0;owned\x07\x1b[2J\x7f" + std::string(50000, 'x') + "\n";
    try {
        parseScript(hostile);
        ADD_FAILURE() << "accepted";
    } catch (const ScriptError& e) {
        std::string what = e.what();
        EXPECT_LT(what.size(), 300u);
        // The cast matters where char is signed: a byte from 0x80 up would be negative there and
        // count as a control character.
        for (char c : what) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f) << int(c);
        // The doubled backslashes look for the escape spelled out in printable characters, not for
        // the raw byte.
        EXPECT_NE(what.find("\"1 jump \\x1b]0;owned\\x07\\x1b[2J\\x7fxxx"), std::string::npos) << what;
        EXPECT_NE(what.find("xxx...\""), std::string::npos) << what;
    }
    // A short line is quoted whole.
    try {
        parseScript("1 jump\n");
    } catch (const ScriptError& e) {
        // The closing quote directly after the verb shows that no dots were added.
        EXPECT_NE(std::string(e.what()).find("\"1 jump\""), std::string::npos) << e.what();
    }
}

TEST(Script, PointerLinesNameTheirFingerFirstByDefault) {
    auto lines = parseScript("1 down 1 2\n1 down 3 4 1\n2 move 5 6 1\n3 tap 7 8 9\n");
    ASSERT_EQ(lines.size(), 5u);
    std::vector<int> fingers;
    // Both presses of frame 1 keep their text order, so finger 0, the default, comes before finger
    // 1.
    for (const auto& l : lines) fingers.push_back(l.finger);
    // The tap's release keeps its finger.
    EXPECT_EQ(fingers, (std::vector<int>{0, 1, 1, 9, 9}));
    EXPECT_EQ(lines[4].verb, ScriptLine::Verb::Up);
}

TEST(HeadlessPlatform, FeedsPointerEventsInTheirFramesWithFlippedY) {
    auto platform = std::make_unique<HeadlessPlatform>(1.0f / 60, Vec2{720, 1280});
    auto* p = platform.get();
    // Declared before the engine, so the list outlives the platform whose handler refers to it.
    std::vector<std::string> actions;
    p->setActionHandler([&](const ScriptLine& l) { actions.push_back(l.arg); });
    p->setScript(parseScript("2 tap 100 200\n3 video fail\n3 back\n4 quit\n"));
    Engine engine({}, std::move(platform));
    // Frame 1 has no script line, so nothing is pressed yet.
    engine.step();
    EXPECT_FALSE(engine.input().pointerHeld());
    engine.step();
    EXPECT_TRUE(engine.input().pointerPressed());
    // Script Y counts down from the top and the engine's Y up from the bottom, so 200 becomes
    // 1080.
    EXPECT_EQ(engine.input().pointerPosition(), Vec2(100, 1280 - 200));
    // Frame 3 brings the tap's release together with the video and back lines. Only the video line
    // reaches the action handler.
    engine.step();
    EXPECT_TRUE(engine.input().pointerReleased());
    EXPECT_TRUE(engine.input().backPressed());
    EXPECT_EQ(actions, (std::vector<std::string>{"fail"}));
    // Ten more frames are asked for, but the quit in frame 4 ends the run, so the count stays at
    // 4.
    engine.runFrames(10);
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(engine.time().frameCount, 4);
}
