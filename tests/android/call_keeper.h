// A Java bridge that keeps the calls made through it, and the listener passed with the latest.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/java/bridge.h"

namespace android_tests {

class CallKeeper : public eng::java::Bridge {
public:
    eng::java::Value callStatic(const std::string& className, const std::string& method,
                                const eng::java::Args& args) override {
        calls.push_back(className + "." + method);
        if (!args.empty()) {
            if (auto* p = std::get_if<std::shared_ptr<eng::java::Proxy>>(&args[0])) proxy = *p;
        }
        return {};
    }
    std::vector<std::string> calls;
    std::shared_ptr<eng::java::Proxy> proxy;
};

}  // namespace android_tests
