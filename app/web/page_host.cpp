#include "app/web/page_host.h"

#include <algorithm>
#include <variant>

#include "engine/platform/web/web_platform.h"

namespace toyshelf {

namespace {
// The longest vibration passed on: a wrong argument must not buzz the phone for minutes.
constexpr int64_t kMaxVibrationMs = 5000;
}  // namespace

eng::java::Value PageHost::callStatic(const std::string& className, const std::string& method,
                                      const eng::java::Args& args) {
    eng::java::Value result = DesktopHost::callStatic(className, method, args);
    if (className == "Vibrate.Vibrate" && method == "Play" && !args.empty()) {
        int64_t ms = 0;
        if (auto* l = std::get_if<int64_t>(&args[0]))
            ms = *l;
        else if (auto* i = std::get_if<int32_t>(&args[0]))
            ms = *i;
        if (ms > 0) eng::webVibrate(static_cast<int>(std::min(ms, kMaxVibrationMs)));
    }
    return result;
}

}  // namespace toyshelf
