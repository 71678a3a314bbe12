// The engine: scenes, the frame loop, systems, time, input and the services every scene shares.
//
// One frame, in this order:
//   1. Time advances; the main-thread queue runs (outcomes posted from other threads);
//      the platform pumps its events into Input.
//   2. Systems' input(): pointer routing to UI elements. Then the GUI pass once per event of the
//      primary pointer in the frame (onGui with MouseDown / MouseDrag / MouseUp).
//   3. start() of every enabled component that has not started yet.
//   4. Fixed steps, as many as the accumulated time allows: fixedUpdate() of components, then
//      systems' fixedStep() (physics).
//   5. update() of components.
//   6. Delayed calls that are due, then asynchronous waits that are due.
//   7. Systems' update(): tweens, animation controllers, particles...
//   8. lateUpdate() of components.
//   9. The painting GUI pass (onGui with Repaint), then systems' render() and the platform's present.
//      A frame that would look like the last one is neither drawn nor shown, and the platform may
//      then sleep until an event or nextDue() (see redraw.h).
//  10. End of frame: pending destroys (onDisable, onDestroy, then the handles read empty),
//      then a pending scene load (the preference store is saved first).
//
// Components added during a phase join the lists after it; a component is never called twice in
// one phase. A callback that throws is caught, logged as an error line, and the frame goes on.
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/input.h"
#include "engine/core/journal.h"
#include "engine/core/platform.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/redraw.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace eng {

// An engine-wide service hooked into the frame (see the phases above). Systems run in the order
// they were added, the same in every phase.
class System {
public:
    // The phases a system takes part in, as the frame order lists them.
    enum Phase : unsigned { kInput = 1u, kFixedStep = 2u, kUpdate = 4u, kRender = 8u, kSceneChange = 16u, kPause = 32u };
    static constexpr unsigned kAllPhases = kInput | kFixedStep | kUpdate | kRender | kSceneChange | kPause;

    virtual ~System() = default;
    // How the frame order names it, and the phases it overrides below.
    virtual std::string_view name() const { return "system"; }
    virtual unsigned phases() const { return kAllPhases; }
    virtual void input(Engine&) {}
    virtual void fixedStep(Engine&, float) {}
    virtual void update(Engine&, float) {}
    virtual void render(Engine&) {}
    // The scene is about to be destroyed (its objects still exist).
    virtual void sceneUnloading(Engine&, Scene&) {}
    virtual void sceneLoaded(Engine&, Scene&) {}
    // The app went to the background or came back (Engine::setPaused).
    virtual void pauseChanged(Engine&, bool /*paused*/) {}
};

struct EngineConfig {
    // Writable data folder: the preference store and the game's files live here. Empty: memory only.
    std::filesystem::path dataDir;
    // Folder of real resource files (media, text assets).
    std::filesystem::path assetDir;
    uint32_t randomSeed = 1;
    // Used when no platform is given: fixed frame time and screen size.
    float frameTime = 1.0f / 60.0f;
    Vec2 screenSize{720, 1280};
};

class Engine {
public:
    explicit Engine(EngineConfig config = {}, std::unique_ptr<Platform> platform = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine whose frame, scene load or build is in progress on this thread, or, between
    // frames, the one engine alive on it. Null (get() throws) when there is none or two engines
    // could be meant. Components reach their own engine through their object instead.
    static Engine& get();
    static Engine* current();

    // Marks work on this engine outside its own frames (a test driving objects between steps,
    // two engines in one process): current() is this engine while the scope lives. Scopes nest;
    // one whose engine was destroyed meanwhile ends quietly.
    class WorkScope {
    public:
        explicit WorkScope(Engine& engine);
        ~WorkScope();
        WorkScope(const WorkScope&) = delete;
        WorkScope& operator=(const WorkScope&) = delete;

    private:
        uint64_t id_;
    };

    // Scenes.
    // A builder fills the new scene it is given (and reaches the engine through it).
    using SceneBuilder = std::function<void(Scene&)>;
    void registerScene(const std::string& name, SceneBuilder builder);
    // A builder that needs nothing of its scene (tests' small scenes).
    void registerScene(const std::string& name, std::function<void()> builder) {
        registerScene(name, [builder = std::move(builder)](Scene&) { builder(); });
    }
    bool hasScene(const std::string& name) const { return sceneBuilders_.count(name) != 0; }
    std::vector<std::string> sceneNames() const;
    // Replaces the current scene at the end of the frame. Throws for an unregistered name.
    void loadScene(const std::string& name);
    // Replaces the current scene now; for start-up and tests, never from inside a callback.
    void loadSceneNow(const std::string& name);
    Scene& scene() { return *scene_; }
    bool sceneLoadPending() const { return !pendingScene_.empty(); }

    // Frames.
    void step();
    void runFrames(int count);
    void quit() { quitRequested_ = true; }
    // The one lifecycle event every platform reports: the app went to the background (a phone's
    // home button, a minimised window, a hidden page) or came back. Going away saves the
    // preference store, since the app may be killed there; then every system hears it, in frame
    // order (the sound pauses and resumes). A repeat of the state it is in does nothing.
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    bool quitRequested() const { return quitRequested_; }

    // Systems, called in the order they were added. A system added during a phase joins it at once.
    template <class T, class... Args>
    T& addSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systemsByType_[typeid(T)] = s.get();
        systems_.push_back(std::move(s));
        return ref;
    }
    // Names of every system in the order they were added, and of those that take part in a phase,
    // in the order they run there.
    std::vector<std::string> systemNames() const;
    std::vector<std::string> systemsIn(System::Phase phase) const;
    template <class T>
    T* system() const {
        auto it = systemsByType_.find(typeid(T));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Clones a template: the factory builds the tree and the creation callbacks run once it
    // exists, before this returns. Throws eng::Error for an empty template.
    Ref<SceneObject> instantiate(const Template& tpl, const Ref<SceneObject>& parent = {}, bool keepWorld = false);

    // The first active, enabled component of a type in the loaded scene.
    template <class T>
    Ref<T> findObjectOfType() {
        for (auto& o : scene_->objects_) {
            if (!o->activeInHierarchy() || o->destroying()) continue;
            for (auto& c : o->components())
                if (T* t = componentCast<T>(c.get()); t && c->enabled() && !c->destroying())
                    return Ref<T>::aliasing(t, c);
        }
        return {};
    }

    // Runs `fn` after `ms` whole milliseconds, on the main thread; 0 ms runs it at once.
    // With an owner, the wait is dropped when the owner is destroyed.
    void wait(int ms, std::function<void()> fn, const Ref<Component>& owner = {});
    // Thread-safe: runs `fn` on the main thread at the start of the next frame.
    void post(std::function<void()> fn);

    // Runs `fn`, catching and logging anything it throws. The engine's error boundary. A template,
    // so that a callback run thousands of times a frame is not wrapped in a std::function.
    template <class Fn>
    static bool guard(const char* what, Fn&& fn) {
        try {
            fn();
            return true;
        } catch (const std::exception& e) {
            reportGuarded(what, e.what());
        } catch (...) {
            reportGuarded(what, nullptr);
        }
        return false;
    }

    // The immediate-mode GUI pass: onGui of every active, enabled component.
    void runGui(const GuiEvent& event);
    // The GUI event being handled, or null outside the GUI pass.
    const GuiEvent* currentGuiEvent() const { return currentGui_; }

    // A per-engine service object, made on first use and destroyed with the engine.
    template <class T>
    T& service() {
        auto& slot = services_[typeid(T)];
        if (!slot) slot = std::make_shared<T>();
        return *std::static_pointer_cast<T>(slot);
    }

    TimeState& time() { return time_; }
    Input& input() { return input_; }
    PreferenceStore& prefs() { return *prefs_; }
    Resources& resources() { return resources_; }
    Random& random() { return random_; }
    DeviceInfo& device() { return device_; }
    Journal& journal() { return journal_; }
    Redraw& redraw() { return redraw_; }
    // The engine time by which the game needs its next frame though nothing drawn changes: the
    // earliest delayed call, wait or wake-up asked for (Redraw::kNever: none).
    double nextDue() const;
    Platform& platform() { return *platform_; }
    const EngineConfig& config() const { return config_; }
    Vec2 screenSize() const { return platform_->screenSize(); }

    // Why the player's progress is not being saved right now, empty while it is: a data folder
    // reported unusable, the platform's lasting storage failing, the store's latest save failing
    // (until one succeeds), or a store kept in memory because its file could not be used.
    std::string savingProblem() const;
    // A data folder that cannot be used at all, found before the engine started (empty: none).
    void setStorageProblem(std::string why) { storageProblem_ = std::move(why); }

    // Building scenes and templates: creation callbacks of the components added inside a scope
    // run when that scope ends, so builders can fill the components' fields first.
    class ConstructionScope {
    public:
        explicit ConstructionScope(Engine& e);
        ~ConstructionScope() noexcept(false);
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;
        // Runs the deferred creation callbacks now (also done by the destructor).
        void finish();

    private:
        Engine& engine_;
        WorkScope work_;
        bool done_ = false;
    };

private:
    // Logs what a guarded callback threw (`error` null when it was not a std::exception).
    static void reportGuarded(const char* what, const char* error);
    friend class SceneObject;
    friend class Component;
    friend class Scene;
    friend void destroy(const Ref<SceneObject>&);
    friend void destroy(const Ref<Component>&);

    struct DelayedCall {
        Ref<Component> owner;
        std::string name;
        double due;
        float repeat;
        uint64_t order;
    };
    struct Wait {
        double due;
        uint64_t order;
        std::function<void()> fn;
        Ref<Component> owner;
        bool hasOwner;
    };

    // Lifecycle plumbing used by SceneObject and Component.
    void componentAttached(Component& c);
    void activate(Component& c);
    void deactivate(Component& c);
    void enqueueStart(Component& c);
    void scheduleDestroy(SceneObject& o);
    void scheduleDestroy(Component& c);
    void addDelayedCall(Component& c, const std::string& name, float delay, float repeat);
    void cancelDelayedCalls(const Component& c, const std::string* name);
    bool hasDelayedCall(const Component& c, const std::string& name) const;

    void runStarts();
    void runPhase(std::vector<Component*>& list, bool Component::*flag, void (Component::*fn)(), const char* what);
    void runDelayedCalls();
    void runWaits();
    void mergeNewComponents();
    void finishDestroys();
    void destroyNow(SceneObject& o);
    void unloadScene();
    void shutDown();

    // Tells this engine's work scopes apart from those of a later engine at the same address.
    const uint64_t id_ = nextId();
    static uint64_t nextId();
    EngineConfig config_;
    std::unique_ptr<Platform> platform_;
    TimeState time_;
    double fixedAccumulator_ = 0;
    Input input_;
    std::unique_ptr<PreferenceStore> prefs_;
    Resources resources_;
    Random random_;
    DeviceInfo device_;
    Journal journal_;
    Redraw redraw_;

    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    bool quitRequested_ = false;
    bool paused_ = false;
    std::string storageProblem_;

    std::vector<std::unique_ptr<System>> systems_;
    std::map<std::type_index, System*> systemsByType_;

    // Per-phase lists. Entries are dropped lazily once a component no longer needs the phase
    // or is destroyed; storage is released only at the end of the frame.
    std::vector<Component*> updateList_, fixedList_, lateList_, guiList_;
    std::vector<Component*> newComponents_;
    std::vector<Component*> startQueue_;
    std::vector<std::vector<Component*>> constructionStack_;
    std::vector<std::shared_ptr<SceneObject>> destroyQueue_;
    std::vector<std::shared_ptr<Component>> componentDestroyQueue_;

    const GuiEvent* currentGui_ = nullptr;
    std::map<std::type_index, std::shared_ptr<void>> services_;

    std::vector<DelayedCall> delayed_;
    std::vector<Wait> waits_;
    uint64_t order_ = 0;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
};

}  // namespace eng
