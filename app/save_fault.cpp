/*
 * Reads a span of frames from the environment and hands the preference store a callback that
 * refuses writes while the frame count lies inside it, both ends included.
 */
#include "app/save_fault.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/prefs.h"

namespace toyshelf {

std::optional<FrameSpan> parseFrameSpan(const std::string& text) {
    FrameSpan span;
    const char* end = text.data() + text.size();
    auto [dash, e1] = std::from_chars(text.data(), end, span.first);
    // The end is tested before the dash is read, so "12" alone stops here.
    if (e1 != std::errc() || dash == end || *dash != '-') return std::nullopt;
    auto [rest, e2] = std::from_chars(dash + 1, end, span.last);
    // "5-3" and "0-4" fail on range, "3-5x" on the leftover x.
    if (e2 != std::errc() || rest != end || span.first < 1 || span.last < span.first) return std::nullopt;
    return span;
}

void installSaveFault(eng::Engine& engine) {
    const char* value = std::getenv(kSaveFaultVariable);
    if (!value || !*value) return;
    auto span = parseFrameSpan(value);
    if (!span) {
        eng::Log::warning(std::string(kSaveFaultVariable) + "='" + value + "' is not N-M; saves are left alone");
        return;
    }
    const std::string reason = "writes refused from frame " + std::to_string(span->first) + " to " +
                               std::to_string(span->last) + " (" + kSaveFaultVariable + ")";
    // The callback outlives this function, so span and reason are copied in; the engine is held by
    // reference and its frame count read anew at each call.
    engine.prefs().setWriteFault([&engine, span = *span, reason]() -> std::string {
        const int frame = engine.time().frameCount;
        return frame >= span.first && frame <= span.last ? reason : std::string();
    });
}

}  // namespace toyshelf
