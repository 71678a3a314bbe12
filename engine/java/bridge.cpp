/*
 * Gives each engine one bridge to the host layer, held by a system that is added at the first
 * request. That system starts with a RecordingHost, which installBridge() replaces. Host callbacks
 * come back through Proxy::invoke(), and toJson() turns arguments into JSON.
 */
#include "engine/java/bridge.h"

#include "engine/java/recording_host.h"

namespace eng::java {

namespace {
class BridgeSystem : public System {
public:
    std::unique_ptr<Bridge> bridge;
    std::string_view name() const override { return "bridge"; }
    unsigned phases() const override { return 0; }
};

BridgeSystem& bridgeSystem(Engine& engine) {
    if (auto* s = engine.system<BridgeSystem>()) return *s;
    auto& s = engine.addSystem<BridgeSystem>();
    s.bridge = std::make_unique<RecordingHost>(engine);
    return s;
}
}  // namespace

void Proxy::invoke(const std::string& method, const Args& args) {
    // The copy keeps the handler alive for the whole call, even if the callback drops the last
    // reference to this proxy.
    auto h = handler_;
    if (!h) return;
    Engine::guard(("host callback " + method).c_str(), [&] { h->invoke(method, args); });
}

std::shared_ptr<Proxy> Bridge::createProxy(const std::string& interfaceName, std::shared_ptr<ProxyHandler> handler) {
    return std::make_shared<Proxy>(interfaceName, std::move(handler));
}

Bridge& bridge(Engine& engine) { return *bridgeSystem(engine).bridge; }

Bridge& bridge() { return bridge(Engine::get()); }

// The previous bridge is destroyed here, so references obtained from bridge() earlier must not be
// used afterwards.
void installBridge(Engine& engine, std::unique_ptr<Bridge> b) { bridgeSystem(engine).bridge = std::move(b); }

nlohmann::ordered_json toJson(const Value& v) {
    return std::visit(
        [](const auto& x) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(x)>;
            // An empty value becomes null; a null proxy keeps its object form with an empty name.
            if constexpr (std::is_same_v<T, std::monostate>) return nullptr;
            else if constexpr (std::is_same_v<T, std::shared_ptr<Proxy>>)
                return nlohmann::ordered_json{{"proxy", x ? x->interfaceName() : ""}};
            else return x;
        },
        v);
}

nlohmann::ordered_json toJson(const Args& args) {
    auto arr = nlohmann::ordered_json::array();
    for (auto& a : args) arr.push_back(toJson(a));
    return arr;
}

}  // namespace eng::java
