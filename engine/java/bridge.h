// The bridge to the app's host layer (Java on Android): static calls on named classes with an
// argument list, and proxies through which the host calls back into the game.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/engine.h"

namespace eng::java {

class Proxy;

// One argument or result. Proxies travel as objects implementing a host interface.
using Value = std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, std::shared_ptr<Proxy>>;
using Args = std::vector<Value>;

// Game code that the host calls through a proxy. Calls arrive on the main thread.
class ProxyHandler {
public:
    virtual ~ProxyHandler() = default;
    virtual void invoke(const std::string& method, const Args& args) = 0;
};

// An object of the host that implements `interfaceName` by forwarding to a handler.
class Proxy {
public:
    Proxy(std::string interfaceName, std::shared_ptr<ProxyHandler> handler)
        : interface_(std::move(interfaceName)), handler_(std::move(handler)) {}
    const std::string& interfaceName() const { return interface_; }
    // Calls the handler; errors are caught at the engine boundary.
    void invoke(const std::string& method, const Args& args = {});

private:
    std::string interface_;
    std::shared_ptr<ProxyHandler> handler_;
};

class Bridge {
public:
    virtual ~Bridge() = default;
    // `className` is relative to the host package ("Package.Class").
    virtual Value callStatic(const std::string& className, const std::string& method, const Args& args) = 0;
    virtual std::shared_ptr<Proxy> createProxy(const std::string& interfaceName, std::shared_ptr<ProxyHandler> handler);
    // The system's back reaches the host's own screens first: an ad or a video on top closes as
    // its close button would. True when one took it; the game then ignores that back.
    virtual bool handleBack() { return false; }
};

// The engine's bridge (a recording host unless one was installed); without an engine, that of
// the engine at work (Engine::get()).
Bridge& bridge(Engine& engine);
Bridge& bridge();
void installBridge(Engine& engine, std::unique_ptr<Bridge> bridge);

// Values as JSON, for records and logs; a proxy shows as {"proxy": interface}.
nlohmann::ordered_json toJson(const Value& v);
nlohmann::ordered_json toJson(const Args& args);

// A handler made of a function.
class FunctionHandler : public ProxyHandler {
public:
    explicit FunctionHandler(std::function<void(const std::string&, const Args&)> fn) : fn_(std::move(fn)) {}
    void invoke(const std::string& method, const Args& args) override { fn_(method, args); }

private:
    std::function<void(const std::string&, const Args&)> fn_;
};

}  // namespace eng::java
