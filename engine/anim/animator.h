// The Animator component: runs an animation controller on its object.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace eng {

struct AnimatorStateInfo {
    std::string name;
    int nameHash = 0;
    // Seconds in the state over the clip's length (grows past 1 as a looping clip repeats).
    float normalizedTime = 0;
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool isName(std::string_view n) const { return name == n; }
};

// When things happen. The animator is evaluated once per frame by the AnimatorSystem, in the
// systems' update (frame phase 7). Parameter values change at once (getters see them), but
// transitions, play() and the callbacks they cause happen in the next evaluation: a change made
// in input, start, fixed steps, update(), delayed calls or waits takes effect in the same frame;
// one made later in the frame (lateUpdate, painting, or a system added after the animators') in
// the next. Each evaluation: (1) enter the default state on the first evaluation, (2) apply a
// pending play() or take the first transition without exit time whose conditions hold (from any
// state first), (3) advance the clock and fire the animation events passed, (4) pose the objects,
// (5) take an exit-time transition that is due (a state left at its clip's end keeps its last
// pose; the new state is posed at its start). A switch calls onStateExit of the old state, then
// onStateEnter of the new one. The state and parameters are kept while the object is inactive.
class Animator : public Component {
public:
    // The id of a parameter name (a stable string hash).
    static int parameterId(std::string_view name);

    std::shared_ptr<AnimatorController> controller() const { return controller_; }
    // Resets the state (the next evaluation enters the default state) and the parameters.
    void setController(std::shared_ptr<AnimatorController> c);
    // Multiplies the frame time.
    float speed = 1.0f;

    // Unknown names and ids, or a mismatched type, log a warning and are ignored (getters give 0).
    void setInteger(std::string_view name, int v) { setInteger(parameterId(name), v); }
    void setInteger(int id, int v);
    int getInteger(std::string_view name) { return getInteger(parameterId(name)); }
    int getInteger(int id);
    void setBool(std::string_view name, bool v) { setBool(parameterId(name), v); }
    void setBool(int id, bool v);
    bool getBool(std::string_view name) { return getBool(parameterId(name)); }
    bool getBool(int id);
    void setFloat(std::string_view name, float v) { setFloat(parameterId(name), v); }
    void setFloat(int id, float v);
    float getFloat(std::string_view name) { return getFloat(parameterId(name)); }
    float getFloat(int id);
    // Set until a transition uses it.
    void setTrigger(std::string_view name) { setTrigger(parameterId(name)); }
    void setTrigger(int id);
    void resetTrigger(std::string_view name) { resetTrigger(parameterId(name)); }
    void resetTrigger(int id);
    bool hasParameter(std::string_view name) const;

    // Switches to the state at the next evaluation, from `normalizedTime` of its clip; playing
    // the current state restarts it (exit, then enter again). An unknown state logs a warning.
    void play(std::string_view state, float normalizedTime = 0.0f);

    // The state the animator is in (the default one before the first evaluation); "" without states.
    std::string currentStateName() const;
    bool isInState(std::string_view state) const { return currentStateName() == state; }
    AnimatorStateInfo currentStateInfo() const;

    // One evaluation (the AnimatorSystem calls this every frame).
    void evaluate(float dt);

protected:
    void awake() override;

private:
    struct Value {
        ParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct PendingPlay {
        int state;
        float normalizedTime;
    };

    void ensureValues();
    Value* value(int id, ParameterType type);
    bool conditionsHold(const AnimatorTransition& t);
    void consumeTriggers(const AnimatorTransition& t);
    void switchTo(int state, float normalizedTime);
    void fireEvents(float from, float to, bool inclusive);
    void pose();
    const AnimatorState* currentState() const;
    float clipLength() const;
    AnimatorStateInfo infoFor(int state) const;

    std::shared_ptr<AnimatorController> controller_;
    std::unordered_map<int, Value> values_;
    bool valuesReady_ = false;
    int current_ = -1;
    bool entered_ = false;
    float time_ = 0;         // seconds in the current state (not wrapped)
    bool fromStart_ = true;  // the next advance includes events at the state's start time
    std::optional<PendingPlay> pending_;
};

// Evaluates every active, enabled animator once per frame, in creation order.
class AnimatorSystem : public System {
public:
    static AnimatorSystem& of(Engine& engine);
    void add(const Ref<Animator>& a) { animators_.push_back(a); }
    void update(Engine&, float dt) override;
    std::string_view name() const override { return "animators"; }
    unsigned phases() const override { return kUpdate; }

private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace eng
