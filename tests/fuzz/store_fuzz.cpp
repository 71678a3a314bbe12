// The preference store's loader: any text (up to 1 MB, deep nesting included) either loads (bad
// values dropped) or is refused as damaged, and what loads is saved in a form that loads back
// the same.
#include <cstdint>
#include <string>

#include "engine/core/error.h"
#include "engine/core/prefs.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    eng::PreferenceStore store;
    try {
        store.loadText(text);
    } catch (const eng::Error&) {
        return 0;
    }
    std::string saved = store.toText();
    eng::PreferenceStore again;
    std::string dropped = again.loadText(saved);
    FUZZ_CHECK(dropped.empty());
    FUZZ_CHECK(again.toText() == saved);
    return 0;
}
