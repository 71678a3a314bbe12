// The runner's options: arguments separated by line feeds either parse into options within
// their ranges or are a UsageError.
#include <cstdint>
#include <string>
#include <vector>

#include "app/runner_options.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    size_t start = 0;
    for (size_t pos; (pos = text.find('\n', start)) != std::string::npos; start = pos + 1)
        args.push_back(text.substr(start, pos - start));
    args.push_back(text.substr(start));
    try {
        auto o = toyshelf::parseRunnerOptions(args);
        FUZZ_CHECK(!o.frames || *o.frames >= 1);
        FUZZ_CHECK(o.dt > 0 && o.dt <= 1);
        FUZZ_CHECK(o.width >= 16 && o.width <= 8192 && o.height >= 16 && o.height <= 8192);
    } catch (const toyshelf::UsageError&) {
    }
    return 0;
}
