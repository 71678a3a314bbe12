/*
 * Drives a game frame by frame and carries components from creation to destruction. An attached
 * component passes through componentAttached() and activate() into newComponents_, and step()
 * merges those into the phase lists between phases; updates and GUI events reach it only once its
 * start has run. Destroying only marks and queues: finishDestroys() later runs the last callbacks,
 * clears the raw pointers out of the lists and only then lets the storage go. Timed work waits in
 * delayed_ and waits_ and is measured against the engine's own clock. A per-thread stack of
 * engines at work, kept by WorkScope, lets current() find the right engine without being passed
 * one.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <atomic>

#include "engine/core/error.h"
#include "engine/core/log.h"

namespace eng {

namespace {
// The engines made on this thread and not yet destroyed, and those whose work (a frame, a build,
// a load, a destruction) is in progress here, innermost last. An engine takes itself out of both
// when it is destroyed, whatever the order, so neither can point at a freed engine.
struct Working {
    Engine* engine;
    // Lets a closing scope find its entry without following the pointer: a later engine could be
    // allocated at a freed one's address, while the id counter moves on.
    uint64_t id;
};
struct EngineLists {
    std::vector<Engine*> live;
    std::vector<Working> working;
};
// A plain pointer, made with the thread's first engine and freed once none is left: an engine
// kept in a static is destroyed after the thread's own destructors have run at exit.
thread_local EngineLists* t_lists = nullptr;
// Allocates on first use, so code that merely wants to look, such as current(), tests t_lists
// itself instead of calling this.
EngineLists& lists() {
    if (!t_lists) t_lists = new EngineLists;
    return *t_lists;
}
// Both the engine's destructor and a closing work scope call this, because either may be the last
// to leave when an engine is destroyed in the middle of its own work.
void releaseListsIfEmpty() {
    if (t_lists && t_lists->live.empty() && t_lists->working.empty()) {
        delete t_lists;
        t_lists = nullptr;
    }
}
// Atomic because the lists are per thread but ids are shared by engines on every thread.
std::atomic<uint64_t> g_nextEngineId{1};
// Seconds of slack when summed frame times are compared with a due time, so rounding does not cost
// a frame: at 0.9999995 a call due at 1.0 already runs.
constexpr double kTimeEpsilon = 1e-6;
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

Engine::Engine(EngineConfig config, std::unique_ptr<Platform> platform)
    : config_(std::move(config)), platform_(std::move(platform)), random_(config_.randomSeed) {
    // Registered before anything else is built, and put to work on the next line, so code called
    // by the rest of the constructor finds this engine through current().
    lists().live.push_back(this);
    WorkScope work(*this);
    if (!platform_) platform_ = std::make_unique<NullPlatform>(config_.frameTime, config_.screenSize);
    std::error_code ec;
    // An empty dataDir means a memory-only engine. The error code is not examined, so a folder
    // that cannot be made does not end construction here.
    if (!config_.dataDir.empty()) std::filesystem::create_directories(config_.dataDir, ec);
    prefs_ = std::make_unique<PreferenceStore>(config_.dataDir.empty() ? std::filesystem::path{}
                                                                       : config_.dataDir / "prefs.json");
    // Comes after the folder is created, since the id file is kept inside it. No problem string is
    // passed, so trouble with the id shows up only in the log.
    device_ = probeHostDevice(config_.dataDir);
    resources_.setRoot(config_.assetDir);
    // A nameless scene, so there is one to build into before the first load.
    scene_ = std::make_unique<Scene>(*this, "");
    journal_.setClock(&time_);
}

// Returns the first problem found, in this order: the engine's own, the platform's, the last
// save's, then a store that is not persistent although a data folder was given.
std::string Engine::savingProblem() const {
    if (!storageProblem_.empty()) return storageProblem_;
    if (std::string p = platform_->storageProblem(); !p.empty()) return p;
    if (!prefs_->saveError().empty()) return prefs_->saveError();
    // A memory-only engine (tests, tools) was asked not to save; that is no problem.
    if (!config_.dataDir.empty() && !prefs_->persistent())
        return prefs_->startProblem().empty() ? "the preference store cannot be used" : prefs_->startProblem();
    return {};
}

Engine::~Engine() {
    {
        // Closes before the entries are erased below; until then, callbacks run by the shutdown
        // still get this engine from current().
        WorkScope work(*this);
        shutDown();
    }
    EngineLists& l = lists();
    std::erase(l.live, this);
    // Scopes further up the call stack may still be open for this engine. Their entries go now,
    // and their destructors then find nothing to remove.
    std::erase_if(l.working, [this](const Working& w) { return w.engine == this; });
    releaseListsIfEmpty();
}

// The order matters: onDisable and onDestroy may still change preferences and use systems or
// services, so saving follows the unload and the two containers are emptied last.
void Engine::shutDown() {
    guard("shutdown", [&] {
        finishDestroys();
        unloadScene();
    });
    guard("saving preferences", [&] { prefs_->save(); });
    systems_.clear();
    services_.clear();
}

void Engine::setPaused(bool paused) {
    if (paused == paused_) return;
    // Set before the systems are told, so they see the new state, and a nested call with the same
    // value returns at once.
    paused_ = paused;
    WorkScope work(*this);
    if (paused) guard("saving preferences", [&] { prefs_->save(); });
    // Goes by index and reads the size again each time, because a callback that adds a system
    // could invalidate an iterator. The other loops over systems_ do the same.
    for (size_t i = 0; i < systems_.size(); ++i)
        guard("pause", [&] { systems_[i]->pauseChanged(*this, paused); });
}

std::vector<std::string> Engine::systemNames() const {
    std::vector<std::string> names;
    for (const auto& s : systems_) names.emplace_back(s->name());
    return names;
}

std::vector<std::string> Engine::systemsIn(System::Phase phase) const {
    std::vector<std::string> names;
    for (const auto& s : systems_)
        if (s->phases() & phase) names.emplace_back(s->name());
    return names;
}

Engine& Engine::get() {
    Engine* e = current();
    if (!e) throw Error("No engine is running");
    return *e;
}

uint64_t Engine::nextId() { return g_nextEngineId++; }

// Inside a work scope the innermost engine wins; outside, the answer is the thread's single live
// engine or null. With engines A and B alive, a callback in A's frame gets A, and between frames
// the result is null until one of them is destroyed.
Engine* Engine::current() {
    if (!t_lists) return nullptr;
    if (!t_lists->working.empty()) return t_lists->working.back().engine;
    // Between frames only a lone engine is unambiguous.
    return t_lists->live.size() == 1 ? t_lists->live.front() : nullptr;
}

Engine::WorkScope::WorkScope(Engine& engine) : id_(engine.id_) { lists().working.push_back({&engine, id_}); }

Engine::WorkScope::~WorkScope() {
    // Its engine may be gone already (then its entries are too).
    if (!t_lists) return;
    auto& working = t_lists->working;
    // Searched from the back because one engine can be entered several times, as when step() calls
    // loadSceneNow(); the innermost entry is the one to drop.
    for (auto it = working.rbegin(); it != working.rend(); ++it) {
        if (it->id == id_) {
            // A reverse iterator's base() is one element further on, so stepping once more before
            // taking it yields the forward iterator to this same entry.
            working.erase(std::next(it).base());
            break;
        }
    }
    releaseListsIfEmpty();
}

// A null `error` stands for something thrown without a message and gives, for example, "unknown
// error (in awake)".
void Engine::reportGuarded(const char* what, const char* error) {
    Log::error(std::string(error ? error : "unknown error") + " (in " + what + ")");
}

// ---- scenes ----

void Engine::registerScene(const std::string& name, SceneBuilder builder) { sceneBuilders_[name] = std::move(builder); }

std::vector<std::string> Engine::sceneNames() const {
    std::vector<std::string> names;
    for (auto& [name, _] : sceneBuilders_) names.push_back(name);
    return names;
}

// Only notes the name; step() does the load at the end of the frame. An unknown name throws here,
// at the caller, and of several calls in one frame the last wins.
void Engine::loadScene(const std::string& name) {
    if (!hasScene(name)) throw Error("Scene '" + name + "' couldn't be loaded: it is not registered");
    pendingScene_ = name;
}

void Engine::loadSceneNow(const std::string& name) {
    WorkScope work(*this);
    auto it = sceneBuilders_.find(name);
    if (it == sceneBuilders_.end()) throw Error("Scene '" + name + "' couldn't be loaded: it is not registered");
    // Cleared before any callback or the builder runs, so a loadScene() made by one of them stays
    // pending for a later frame instead of being wiped.
    pendingScene_.clear();
    guard("saving preferences", [&] { prefs_->save(); });
    finishDestroys();
    unloadScene();
    scene_ = std::make_unique<Scene>(*this, name);
    // Systems hear of the scene while it is still empty, so they are ready before the builder adds
    // objects.
    for (size_t i = 0; i < systems_.size(); ++i) guard("sceneLoaded", [&] { systems_[i]->sceneLoaded(*this, *scene_); });
    // A copy, so that registering the same name again from inside the builder does not replace the
    // function while it runs.
    auto builder = it->second;
    {
        // Holds back awake until the builder is done, so components wake in a complete hierarchy
        // rather than a half-built one.
        ConstructionScope scope(*this);
        guard(("building scene " + name).c_str(), [&] { builder(*scene_); });
    }
    journal_.notice("scene", {{"name", name}});
}

void Engine::unloadScene() {
    if (!scene_) return;
    // Systems are told while the objects still exist. The scene itself goes last, because
    // finishDestroys() still reaches into it.
    for (size_t i = 0; i < systems_.size(); ++i) guard("sceneUnloading", [&] { systems_[i]->sceneUnloading(*this, *scene_); });
    auto roots = scene_->roots_;
    for (SceneObject* r : roots) scheduleDestroy(*r);
    finishDestroys();
    scene_.reset();
}

// ---- lifecycle plumbing ----

Engine::ConstructionScope::ConstructionScope(Engine& e) : engine_(e), work_(e) { engine_.constructionStack_.emplace_back(); }

Engine::ConstructionScope::~ConstructionScope() noexcept(false) { finish(); }

// Pops its list before activating anything. A component attached by one of these awakes therefore
// goes to the enclosing scope if there is one, or is activated at once. Each component gets awake
// and onEnable together before the next one's turn.
void Engine::ConstructionScope::finish() {
    if (done_) return;
    done_ = true;
    auto pending = std::move(engine_.constructionStack_.back());
    engine_.constructionStack_.pop_back();
    // Components could have been destroyed already by an earlier creation callback; their storage
    // lives until the end of the frame, so the pointers stay valid here.
    for (Component* c : pending)
        if (!c->destroying_ && c->owner_ && c->owner_->activeInHierarchy()) engine_.activate(*c);
}

void Engine::componentAttached(Component& c) {
    if (c.destroying_ || !c.owner_->activeInHierarchy()) return;
    // Only a first awake is postponed to the end of the scope; a component that is already awake
    // goes straight on to activate().
    if (!c.awoken_ && !constructionStack_.empty()) {
        constructionStack_.back().push_back(&c);
        return;
    }
    activate(c);
}

void Engine::activate(Component& c) {
    if (c.destroying_) return;
    if (!c.awoken_) {
        // Set before the call, so an awake that leads back here does not run a second time.
        c.awoken_ = true;
        newComponents_.push_back(&c);
        guard("awake", [&] { c.awake(); });
    }
    // Checked after awake, which may have disabled or destroyed the component or switched its
    // owner off. enableCalled_ records that onEnable was run and is owed an onDisable.
    if (c.enabled_ && !c.enableCalled_ && !c.destroying_ && c.owner_->activeInHierarchy()) {
        c.enableCalled_ = true;
        guard("onEnable", [&] { c.onEnable(); });
        enqueueStart(c);
    }
}

void Engine::deactivate(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    guard("onDisable", [&] { c.onDisable(); });
}

// The flag keeps a component in the queue at most once, however often it is switched off and on
// before its first frame.
void Engine::enqueueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

// The marks take effect immediately, while callbacks and freeing wait for finishDestroys(). Only
// the top object is queued, since destroyNow() walks down to the children itself.
void Engine::scheduleDestroy(SceneObject& o) {
    if (o.destroying_) return;
    // Mark the whole subtree so nothing in it gets another callback.
    std::function<void(SceneObject&)> mark = [&](SceneObject& n) {
        n.destroying_ = true;
        for (auto& c : n.components_) c->destroying_ = true;
        for (SceneObject* ch : n.transform_.children()) mark(*ch);
    };
    mark(o);
    o.scene_.hierarchyChanged();
    destroyQueue_.push_back(o.shared_from_this());
}

void Engine::scheduleDestroy(Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    componentDestroyQueue_.push_back(c.shared_from_this());
}

void Engine::destroyNow(SceneObject& o) {
    // Callbacks first, children after their parent; the flag already keeps them out of phases.
    for (auto& c : o.components_) {
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            guard("onDisable", [&] { c->onDisable(); });
        }
        if (c->awoken_) guard("onDestroy", [&] { c->onDestroy(); });
        cancelDelayedCalls(*c, nullptr);
    }
    // A copy, because the children's callbacks may change the hierarchy while it is being walked.
    auto children = o.transform_.children();
    for (SceneObject* ch : children) destroyNow(*ch);
}

void Engine::finishDestroys() {
    // onDestroy may destroy more; loop until quiet.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Taken out of the members so that destroys requested by the callbacks collect in fresh
        // queues for the next pass. The local vectors also share ownership, keeping the raw
        // pointers below valid until the pass ends.
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();

        for (auto& c : comps) {
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                guard("onDisable", [&] { c->onDisable(); });
            }
            if (c->awoken_) guard("onDestroy", [&] { c->onDestroy(); });
            cancelDelayedCalls(*c, nullptr);
        }
        for (auto& o : objects) destroyNow(*o);

        auto dead = [](Component* c) { return c->destroying_; };
        // These lists do not own their components, so they must be purged before `comps` and
        // `objects` are released, or the next frame would follow freed pointers.
        for (auto* list : {&updateList_, &fixedList_, &lateList_, &guiList_, &newComponents_, &startQueue_})
            std::erase_if(*list, dead);
        for (auto& scope : constructionStack_) std::erase_if(scope, dead);

        for (auto& c : comps) {
            // A queued component is kept alive by the queue and can outlast its owner, so owner_
            // may be followed only while ownerAlive_ has not expired.
            if (c->owner_ && !c->ownerAlive_.expired()) std::erase(c->owner_->components_, c);
        }
        for (auto& o : objects) {
            // Detach the subtree root from its parent (or the scene's roots).
            std::erase(o->transform_.siblings(), o.get());
            o->scene_.hierarchyChanged();
            o->transform_.parent_ = nullptr;
        }
        if (scene_) {
            std::erase_if(scene_->objects_, [](const std::shared_ptr<SceneObject>& o) { return o->destroying_; });
            ++scene_->componentStamp_;
        }
        // `objects` and `comps` release the last owners here; handles now read empty.
    }
}

// ---- delayed calls and waits ----

void Engine::addDelayedCall(Component& c, const std::string& name, float delay, float repeat) {
    // A negative delay counts as zero. order_ keeps calls with the same due time in the order they
    // were added.
    delayed_.push_back({c.self(), name, time_.time + std::max(0.0f, delay), repeat, order_++});
}

// A null name cancels all of the component's calls. Entries whose owner no longer exists are swept
// out along the way, if they match the name when one is given.
void Engine::cancelDelayedCalls(const Component& c, const std::string* name) {
    std::erase_if(delayed_, [&](const DelayedCall& d) {
        Component* owner = d.owner.get();
        return (owner == &c || !owner) && (!name || d.name == *name);
    });
}

bool Engine::hasDelayedCall(const Component& c, const std::string& name) const {
    return std::any_of(delayed_.begin(), delayed_.end(),
                       [&](const DelayedCall& d) { return d.owner.get() == &c && d.name == name; });
}

void Engine::runDelayedCalls() {
    if (delayed_.empty()) return;
    double now = time_.time + kTimeEpsilon;
    std::vector<DelayedCall> due;
    // Due calls are moved out before any handler runs, so handlers can add or cancel calls without
    // disturbing this walk. A call whose owner is inactive stays in the list and runs once the
    // owner is active again.
    std::erase_if(delayed_, [&](const DelayedCall& d) {
        if (!d.owner) return true;
        Component& c = *d.owner.get();
        if (d.due <= now && !c.destroying_ && c.owner_->activeInHierarchy()) {
            due.push_back(d);
            return true;
        }
        return false;
    });
    std::sort(due.begin(), due.end(),
              [](const DelayedCall& a, const DelayedCall& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (auto& d : due) {
        Component* c = d.owner.get();
        if (!c || c->destroying_) continue;
        // Counted from the due time rather than from now, so repeats do not drift: due at 1.0 with
        // a repeat of 0.5 and run at 1.02, the next is due at 1.5. Queued before the handler is
        // called, so the handler can cancel its own repetition.
        if (d.repeat > 0) delayed_.push_back({d.owner, d.name, d.due + d.repeat, d.repeat, order_++});
        if (!c->callHandler(d.name)) Log::error("Delayed call '" + d.name + "' has no handler on its component");
    }
}

// Zero or less runs `fn` before this returns, even inside the caller's own work; 250 makes it due
// a quarter of a second from now in engine time.
void Engine::wait(int ms, std::function<void()> fn, const Ref<Component>& owner) {
    if (ms <= 0) {
        fn();
        return;
    }
    // The last value remembers whether an owner was given, since an owner that has died later
    // looks the same as none at all.
    waits_.push_back({time_.time + ms / 1000.0, order_++, std::move(fn), owner, static_cast<bool>(owner)});
}

void Engine::runWaits() {
    if (waits_.empty()) return;
    double now = time_.time + kTimeEpsilon;
    std::vector<Wait> due;
    std::erase_if(waits_, [&](Wait& w) {
        // A wait dies with its owner, but unlike a delayed call it is not held back while the
        // owner is inactive.
        if (w.hasOwner && (!w.owner || w.owner->destroying())) return true;
        if (w.due <= now) {
            due.push_back(std::move(w));
            return true;
        }
        return false;
    });
    std::sort(due.begin(), due.end(),
              [](const Wait& a, const Wait& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (auto& w : due) guard("wait", w.fn);
}

// The filters must match what runDelayedCalls() and runWaits() will really run. Counting an
// overdue call of an inactive owner would keep returning a time already past, with no frame able
// to clear it.
double Engine::nextDue() const {
    double due = redraw_.wake();
    // Only what will run: a call whose owner is inactive waits for it without a frame.
    for (const auto& d : delayed_) {
        const Component* c = d.owner.get();
        if (c && !c->destroying_ && c->owner_->activeInHierarchy()) due = std::min(due, d.due);
    }
    for (const auto& w : waits_)
        if (!w.hasOwner || (w.owner && !w.owner->destroying())) due = std::min(due, w.due);
    return due;
}

// Lets another thread hand work to the engine: the function waits here under the lock and runs in
// a later step(), on the thread that calls it.
void Engine::post(std::function<void()> fn) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(fn));
}

// ---- frame ----

void Engine::mergeNewComponents() {
    // Called between phases and not within one, so the phase lists do not grow while they are
    // being walked.
    if (newComponents_.empty()) return;
    auto added = std::move(newComponents_);
    newComponents_.clear();
    for (Component* c : added) {
        if (c->destroying_) continue;
        // A newcomer joins all four lists whatever it needs; the first pass over each list drops
        // it where its flag is off.
        updateList_.push_back(c);
        fixedList_.push_back(c);
        lateList_.push_back(c);
        guiList_.push_back(c);
    }
}

void Engine::runStarts() {
    if (startQueue_.empty()) return;
    // Components enabled by a start() land in the emptied member queue and get their own start
    // next frame.
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (Component* c : queue) {
        // Cleared even when start is skipped, so that the next enable can queue the component
        // again.
        c->startQueued_ = false;
        if (c->destroying_ || c->started_) continue;
        // Disabled again before its first frame: start waits for the next enable.
        if (!c->enableCalled_) continue;
        c->started_ = true;
        guard("start", [&] { c->start(); });
    }
}

void Engine::runPhase(std::vector<Component*>& list, bool Component::*flag, void (Component::*fn)(), const char* what) {
    bool stale = false;
    const size_t n = list.size();  // components added meanwhile wait in newComponents_
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // A cleared need flag removes the component from this list for good, whereas one that is
        // merely disabled or not yet started is passed over and kept.
        if (c->destroying_ || !(c->*flag)) {
            stale = true;
            continue;
        }
        if (!c->started_ || !c->enableCalled_) continue;
        try {
            (c->*fn)();
        } catch (const std::exception& e) {
            Log::error(std::string(e.what()) + " (in " + what + ")");
        } catch (...) {
            Log::error(std::string("unknown error (in ") + what + ")");
        }
    }
    if (stale) std::erase_if(list, [flag](Component* c) { return c->destroying_ || !(c->*flag); });
}

void Engine::runGui(const GuiEvent& event) {
    // Put back at the end, so a GUI pass begun inside another leaves the outer event current
    // again.
    const GuiEvent* outer = currentGui_;
    currentGui_ = &event;
    bool stale = false;
    const size_t n = guiList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = guiList_[i];
        if (c->destroying_ || !c->needsGui_) {
            stale = true;
            continue;
        }
        if (!c->started_ || !c->enableCalled_) continue;
        try {
            c->onGui(event);
        } catch (const std::exception& e) {
            Log::error(std::string(e.what()) + " (in onGui)");
        } catch (...) {
            Log::error("unknown error (in onGui)");
        }
    }
    if (stale) std::erase_if(guiList_, [](Component* c) { return c->destroying_ || !c->needsGui_; });
    currentGui_ = outer;
}

void Engine::step() {
    WorkScope work(*this);

    // 1. time, posted work, platform events
    float dt = platform_->frameDelta();
    time_.deltaTime = dt;
    time_.time += dt;
    time_.frameCount += 1;
    redraw_.beginFrame();
    {
        std::vector<std::function<void()>> posted;
        {
            std::lock_guard lock(postMutex_);
            // Swapped out under the lock and run after it is released, so a posted function may
            // itself call post(); what it adds runs next frame.
            posted.swap(posted_);
        }
        for (auto& fn : posted) guard("posted call", fn);
    }
    // Quitting does not cut the frame short; runFrames() checks the flag before starting another.
    if (!platform_->pumpEvents(*this, input_)) quitRequested_ = true;
    input_.beginFrame();
    mergeNewComponents();

    // 2. pointer routing, then the GUI pass once per event of the primary pointer
    for (size_t i = 0; i < systems_.size(); ++i) guard("input", [&] { systems_[i]->input(*this); });
    mergeNewComponents();
    if (!input_.events().empty()) {
        float h = screenSize().y;
        for (const auto& e : input_.events()) {
            // Other fingers produce no GUI event; components can still learn of them by other
            // means than onGui.
            if (e.finger != 0) continue;
            GuiEvent g;
            g.type = e.type == PointerEvent::Type::Down ? GuiEvent::Type::MouseDown
                     : e.type == PointerEvent::Type::Up ? GuiEvent::Type::MouseUp
                                                        : GuiEvent::Type::MouseDrag;
            // GUI positions measure y from the opposite edge: on a screen 720 high, a pointer at y
            // 700 becomes 20.
            g.mousePosition = {e.position.x, h - e.position.y};
            runGui(g);
        }
        mergeNewComponents();
    }

    // 3. first-frame callbacks
    runStarts();
    mergeNewComponents();

    // 4. fixed steps
    fixedAccumulator_ += dt;
    int steps = 0;
    // Runs as many whole fixed steps as the time saved up allows and carries the rest over. With a
    // step of 0.02, a 0.05 frame runs two and keeps 0.01, and the next 0.05 frame runs three.
    while (fixedAccumulator_ + kTimeEpsilon >= time_.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ++steps;
        time_.inFixedStep = true;
        runPhase(fixedList_, &Component::needsFixed_, &Component::fixedUpdate, "fixedUpdate");
        for (size_t i = 0; i < systems_.size(); ++i) guard("fixedStep", [&] { systems_[i]->fixedStep(*this, time_.fixedDeltaTime); });
        time_.inFixedStep = false;
        mergeNewComponents();
    }
    // With a step of 0.02, a stall of one second runs eight steps, 0.16 in all, and the remaining
    // 0.84 is dropped.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;  // do not spiral after a long stall

    // 5. per-frame
    runPhase(updateList_, &Component::needsUpdate_, &Component::update, "update");
    mergeNewComponents();

    // 6. delayed calls, waits
    runDelayedCalls();
    runWaits();
    mergeNewComponents();

    // 7. systems: tweens, animation, particles
    for (size_t i = 0; i < systems_.size(); ++i) guard("system update", [&] { systems_[i]->update(*this, dt); });
    mergeNewComponents();

    // 8. late update
    runPhase(lateList_, &Component::needsLate_, &Component::lateUpdate, "lateUpdate");
    mergeNewComponents();

    // 9. painting
    runGui(GuiEvent{GuiEvent::Type::Repaint, {input_.pointerPosition().x, screenSize().y - input_.pointerPosition().y}});
    for (size_t i = 0; i < systems_.size(); ++i) guard("render", [&] { systems_[i]->render(*this); });
    platform_->present(*this);

    // 10. end of frame
    finishDestroys();
    // Done after the last phase, when no component list is being walked, because loading destroys
    // the old scene's components.
    if (!pendingScene_.empty()) {
        // A copy is needed: loadSceneNow() takes a reference and clears pendingScene_ before it
        // last uses the name.
        std::string name = pendingScene_;
        guard("loading scene", [&] { loadSceneNow(name); });
    }
}

void Engine::runFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) step();
}

Ref<SceneObject> Engine::instantiate(const Template& tpl, const Ref<SceneObject>& parent, bool keepWorld) {
    if (!tpl) throw Error("Cannot clone an empty template");
    Ref<SceneObject> root;
    {
        // The parent is set before this scope closes, so awake and onEnable already see the clone
        // in its final place.
        ConstructionScope scope(*this);
        root = (*tpl.factory_)();
        if (!root) throw Error("Template '" + tpl.path() + "' built nothing");
        if (parent) root->transform().setParent(parent.get(), keepWorld);
    }
    return root;
}

}  // namespace eng
