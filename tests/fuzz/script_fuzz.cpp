// The runner's script parser: any text is a script or a ScriptError naming a line, and every
// line of a script names a frame a run can count to.
#include <cstdint>
#include <string>

#include "engine/platform/headless/script.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        for (const auto& line : eng::parseScript(text)) {
            // A tap's up lands one frame after its line.
            FUZZ_CHECK(line.frame >= 1 && line.frame <= eng::kMaxScriptFrame + 1);
            FUZZ_CHECK(line.sourceLine >= 1);
        }
    } catch (const eng::ScriptError& e) {
        FUZZ_CHECK(std::string(e.what()).rfind("line ", 0) == 0);
    }
    return 0;
}
