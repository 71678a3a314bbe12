/*
 * Plays a script into the engine: setScript stores the lines and rewinds the cursor, and each
 * pumpEvents call consumes the lines due by the current frame, which requires them to be sorted by
 * frame.
 */
#include "engine/platform/headless/headless_platform.h"

#include "engine/core/engine.h"

namespace eng {

void HeadlessPlatform::setScript(std::vector<ScriptLine> lines) {
    script_ = std::move(lines);
    next_ = 0;
}

bool HeadlessPlatform::pumpEvents(Engine& engine, Input& input) {
    int frame = engine.time().frameCount;
    bool keepGoing = true;
    // Lines whose frame has already passed are still delivered, in script order, on the next call.
    while (next_ < script_.size() && script_[next_].frame <= frame) {
        const ScriptLine& line = script_[next_++];
        // Scripts speak screenshot coordinates (top-left origin); the engine uses bottom-left.
        Vec2 p{line.x, screen_.y - line.y};
        switch (line.verb) {
            case ScriptLine::Verb::Down: input.queue({PointerEvent::Type::Down, p, line.finger}); break;
            case ScriptLine::Verb::Move: input.queue({PointerEvent::Type::Move, p, line.finger}); break;
            case ScriptLine::Verb::Up: input.queue({PointerEvent::Type::Up, p, line.finger}); break;
            case ScriptLine::Verb::Back: input.queueBack(); break;
            // The loop goes on after a quit, so other lines due by this frame still run.
            case ScriptLine::Verb::Quit: keepGoing = false; break;
            default:
                if (onAction_) onAction_(line);
                break;
        }
    }
    return keepGoing;
}

}  // namespace eng
