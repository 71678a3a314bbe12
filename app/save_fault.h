// A test hook of the runner: the preference store's writes refused for a span of frames, as a
// full disk or a folder made read-only would refuse them, at frames a test names.
#pragma once

#include <optional>
#include <string>

#include "engine/core/engine.h"

namespace toyshelf {

// The environment variable that sets the span: "N-M" fails every save from frame N to frame M.
inline constexpr const char* kSaveFaultVariable = "TOYSHELF_TEST_FAIL_SAVES";

struct FrameSpan {
    int first = 0;
    int last = 0;
};

// "N-M" with 1 <= N <= M; nothing for anything else.
std::optional<FrameSpan> parseFrameSpan(const std::string& text);

// Installs the fault the environment asks for, if any; a value that is not a span is ignored
// with a warning.
void installSaveFault(eng::Engine& engine);

}  // namespace toyshelf
