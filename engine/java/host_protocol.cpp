/*
 * Finds the entry for a host call by exact class and method name; the first match counts.
 */
#include "engine/java/host_protocol.h"

namespace eng::java {

const HostMethod* HostProtocol::find(const std::string& className, const std::string& method) const {
    for (const auto& m : methods)
        if (m.className == className && m.method == method) return &m;
    return nullptr;
}

}  // namespace eng::java
