// Animator evaluation: parameters, transitions, state callbacks, clip sampling and events.
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace eng {

int Animator::parameterId(std::string_view name) {
    // FNV-1a, 32 bits.
    uint32_t h = 2166136261u;
    // Reading the bytes as unsigned keeps the id of a non-ASCII name the same whether plain char
    // is signed or not.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Registration is all that is needed to be updated. There is no matching removal here: the system
// drops references that have died at its next update.
void Animator::awake() { AnimatorSystem::of(engine()).add(self<Animator>()); }

// Everything tied to the old controller is reset, since current_ and a pending play hold indices
// into its state list. Passing the same controller again therefore also restarts it, with
// parameters back at their defaults.
void Animator::setController(std::shared_ptr<AnimatorController> c) {
    controller_ = std::move(c);
    values_.clear();
    valuesReady_ = false;
    current_ = -1;
    entered_ = false;
    time_ = 0;
    fromStart_ = true;
    pending_.reset();
}

// Values are filled on first use, so a parameter can be set before the first evaluation. The
// defaults are copied once per setController(), and parameters added to the controller after that
// are not picked up.
void Animator::ensureValues() {
    if (valuesReady_ || !controller_) return;
    valuesReady_ = true;
    for (auto& p : controller_->parameters()) {
        Value v{p.type};
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        values_.emplace(parameterId(p.name), v);
    }
}

// The type must match exactly: setting an int on a float parameter logs a warning and changes
// nothing. The pointer returned is into values_, so use it at once and don't keep it across
// setController().
Animator::Value* Animator::value(int id, ParameterType type) {
    ensureValues();
    auto it = values_.find(id);
    const char* kind = type == ParameterType::Int     ? "int"
                       : type == ParameterType::Bool  ? "bool"
                       : type == ParameterType::Float ? "float"
                                                      : "trigger";
    if (it == values_.end()) {
        Log::warning("Animator: parameter " + std::to_string(id) + " (" + kind + ") does not exist");
        return nullptr;
    }
    if (it->second.type != type) {
        const AnimatorParameter* p = controller_->parameter(id);
        Log::warning("Animator: parameter '" + (p ? p->name : std::to_string(id)) + "' is not of type " + kind);
        return nullptr;
    }
    return &it->second;
}

// Setters just store the value; transitions react to it at the next evaluate().
void Animator::setInteger(int id, int v) {
    if (auto* x = value(id, ParameterType::Int)) x->i = v;
}
int Animator::getInteger(int id) {
    auto* x = value(id, ParameterType::Int);
    return x ? x->i : 0;
}
void Animator::setBool(int id, bool v) {
    if (auto* x = value(id, ParameterType::Bool)) x->b = v;
}
bool Animator::getBool(int id) {
    auto* x = value(id, ParameterType::Bool);
    return x && x->b;
}
void Animator::setFloat(int id, float v) {
    if (auto* x = value(id, ParameterType::Float)) x->f = v;
}
float Animator::getFloat(int id) {
    auto* x = value(id, ParameterType::Float);
    return x ? x->f : 0.0f;
}
// A trigger stays set until a transition that names it is taken or resetTrigger() is called, so it
// can be raised well before it is used.
void Animator::setTrigger(int id) {
    if (auto* x = value(id, ParameterType::Trigger)) x->b = true;
}
void Animator::resetTrigger(int id) {
    if (auto* x = value(id, ParameterType::Trigger)) x->b = false;
}

bool Animator::hasParameter(std::string_view name) const {
    if (!controller_) return false;
    for (auto& p : controller_->parameters())
        if (p.name == name) return true;
    return false;
}

// The switch waits for the next evaluate(), and a second call before then replaces the first. An
// unknown state leaves the running one, and any earlier request, untouched.
void Animator::play(std::string_view state, float normalizedTime) {
    int i = controller_ ? controller_->stateIndex(state) : -1;
    if (i < 0) {
        Log::warning("Animator.Play: state '" + std::string(state) + "' could not be found");
        return;
    }
    pending_ = PendingPlay{i, normalizedTime};
}

const AnimatorState* Animator::currentState() const {
    if (!controller_) return nullptr;
    // Before the first evaluation the default state is reported, although it has not been entered
    // and its callbacks have not run.
    int i = current_ >= 0 ? current_ : controller_->defaultStateIndex();
    if (i < 0 || i >= static_cast<int>(controller_->states().size())) return nullptr;
    return &controller_->states()[static_cast<size_t>(i)];
}

std::string Animator::currentStateName() const {
    const AnimatorState* s = currentState();
    return s ? s->name : std::string{};
}

float Animator::clipLength() const {
    const AnimatorState* s = currentState();
    return s && s->clip ? s->clip->length() : 0.0f;
}

AnimatorStateInfo Animator::infoFor(int state) const {
    AnimatorStateInfo info;
    if (!controller_ || state < 0) return info;
    const AnimatorState& s = controller_->states()[static_cast<size_t>(state)];
    info.name = s.name;
    info.nameHash = parameterId(s.name);
    info.length = s.clip ? s.clip->length() : 0.0f;
    info.speed = s.speed;
    info.loop = s.clip && s.clip->loop;
    // Progress is filled in for the current state alone. It is not wrapped for loops: 3 seconds
    // into a 2 second clip gives 1.5. A state without a clip, or with one of zero length, counts
    // as finished once any time has passed.
    if (state == current_) info.normalizedTime = info.length > 0 ? time_ / info.length : (time_ > 0 ? 1.0f : 0.0f);
    return info;
}

AnimatorStateInfo Animator::currentStateInfo() const {
    return infoFor(current_ >= 0 ? current_ : controller_ ? controller_->defaultStateIndex() : -1);
}

// All conditions must hold, and a transition without conditions always passes.
bool Animator::conditionsHold(const AnimatorTransition& t) {
    for (auto& c : t.conditions) {
        auto it = values_.find(parameterId(c.parameter));
        // An unknown parameter fails the transition. The lookup bypasses value(), which would log
        // a warning on every evaluation.
        if (it == values_.end()) return false;
        const Value& v = it->second;
        float x = v.type == ParameterType::Float ? v.f : static_cast<float>(v.i);
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v.b;
                break;
            case ConditionMode::IfNot:
                ok = !v.b;
                break;
            case ConditionMode::Greater:
                ok = x > c.threshold;
                break;
            case ConditionMode::Less:
                ok = x < c.threshold;
                break;
            case ConditionMode::Equals:
                // The threshold is rounded to the nearest whole number before the integer
                // comparison.
                ok = v.i == static_cast<int>(std::lround(c.threshold));
                break;
            case ConditionMode::NotEqual:
                ok = v.i != static_cast<int>(std::lround(c.threshold));
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::consumeTriggers(const AnimatorTransition& t) {
    for (auto& c : t.conditions) {
        auto it = values_.find(parameterId(c.parameter));
        // Triggers alone are cleared, and just those named by the transition taken; others stay
        // raised for later.
        if (it != values_.end() && it->second.type == ParameterType::Trigger) it->second.b = false;
    }
}

// Runs the old state's exit callbacks, moves to the new state, then runs its enter callbacks.
// Either set may destroy this animator or give it another controller, so callers must check for
// both afterwards.
void Animator::switchTo(int state, float normalizedTime) {
    auto keep = controller_;  // a callback may replace the controller
    Ref<Animator> alive = self<Animator>();
    if (current_ >= 0 && entered_) {
        AnimatorStateInfo info = infoFor(current_);
        for (auto& b : keep->states()[static_cast<size_t>(current_)].behaviours)
            Engine::guard("onStateExit", [&] { b->onStateExit(*this, info); });
        // If an exit callback replaced the controller, `state` is an index into the old one and
        // must not be stored.
        if (!alive || destroying() || controller_ != keep) return;
    }
    current_ = state;
    entered_ = true;
    const AnimatorState& s = keep->states()[static_cast<size_t>(state)];
    float len = s.clip ? s.clip->length() : 0.0f;
    // Turns the normalized start into seconds: 0.5 in a 0.24 second clip starts at 0.12. Without a
    // clip the start is 0.
    time_ = std::max(normalizedTime, 0.0f) * len;
    fromStart_ = true;
    AnimatorStateInfo info = infoFor(state);
    for (auto& b : s.behaviours) Engine::guard("onStateEnter", [&] { b->onStateEnter(*this, info); });
}

// Events are due in the range (from, to], so one lying exactly on a frame boundary fires once, not
// in both frames. `inclusive` adds the start itself for the first advance after a switch, or an
// event at time 0 would be missed.
void Animator::fireEvents(float from, float to, bool inclusive) {
    const AnimatorState* s = currentState();
    if (!s || !s->clip || s->clip->events.empty()) return;
    const AnimationClip& clip = *s->clip;
    float len = clip.length();
    auto inRange = [&](float t) { return (inclusive ? t >= from : t > from) && t <= to; };
    std::vector<const AnimationEvent*> due;
    if (clip.loop && len > 0) {
        // Every repetition passed in this advance.
        int first = static_cast<int>(std::floor(from / len)), last = static_cast<int>(std::floor(to / len));
        // In a 2 second loop advancing from 1.5 to 4.5, k runs from 0 to 2. An event at 0.5 falls
        // at 0.5, 2.5 and 4.5, and the last two fire.
        for (int k = first; k <= last; ++k)
            for (auto& e : clip.events)
                if (inRange(float(k) * len + e.time)) due.push_back(&e);
    } else {
        for (auto& e : clip.events)
            if (inRange(e.time)) due.push_back(&e);
    }
    if (due.empty()) return;
    // The due list is complete before any handler runs, because a handler may switch controllers.
    // Its pointers then stay valid because evaluate() holds the old controller.
    auto owner = objectRef();
    for (const AnimationEvent* e : due) {
        // A handler may destroy the object, and the remaining events are then dropped.
        if (!owner || owner->destroying()) return;
        bool received = false;
        for (auto& comp : owner->components()) {
            if (comp->destroying() || !comp->hasHandler(e->function)) continue;
            received = true;
            comp->callHandler(e->function, e->argument);
        }
        if (!received)
            Log::error("AnimationEvent '" + e->function + "' on animation '" + clip.name + "' has no receiver");
    }
}

// One step for one animator, with dt already scaled by the animator's own speed. Switching comes
// before advancing, so a new state already moves by dt in the frame it is entered.
void Animator::evaluate(float dt) {
    if (!controller_ || controller_->states().empty()) return;
    ensureValues();
    Ref<Animator> alive = self<Animator>();
    // Holding the controller keeps its states and transitions alive through the callbacks, and
    // comparing against it later reveals a replacement.
    auto keep = controller_;

    // (1) first evaluation, (2) play() or a conditional transition.
    if (!entered_) {
        // A play() made before the first evaluation picks the starting state, so the default state
        // is never entered and its callbacks don't run.
        int start = pending_ ? pending_->state : controller_->defaultStateIndex();
        float nt = pending_ ? pending_->normalizedTime : 0.0f;
        pending_.reset();
        switchTo(start, nt);
    } else if (pending_) {
        PendingPlay p = *pending_;
        // Cleared before switching, so that a play() called from a state callback is kept for the
        // next evaluation.
        pending_.reset();
        switchTo(p.state, p.normalizedTime);
    } else {
        const AnimatorTransition* take = nullptr;
        // Any-state transitions are tried before the state's own, and the first match in list
        // order wins.
        for (auto& t : controller_->anyStateTransitions()) {
            if (t.hasExitTime || !conditionsHold(t)) continue;
            int dest = controller_->stateIndex(t.destination);
            // Without the self check, a condition that stays true would restart its state on every
            // evaluation.
            if (dest < 0 || (dest == current_ && !t.canTransitionToSelf)) continue;
            take = &t;
            break;
        }
        if (!take)
            for (auto& t : controller_->states()[static_cast<size_t>(current_)].transitions)
                if (!t.hasExitTime && conditionsHold(t) && controller_->stateIndex(t.destination) >= 0) {
                    // For the pop-it bubbles, sphere_type = 1 takes Idle to PressIn. The value
                    // stays 1, but PressIn's sole transition asks for 0, so the state holds until
                    // the value changes.
                    take = &t;
                    break;
                }
        if (take) {
            // Triggers are consumed before the callbacks run, so one raised again by a callback
            // survives.
            consumeTriggers(*take);
            switchTo(controller_->stateIndex(take->destination), 0.0f);
        }
    }
    if (!alive || destroying() || controller_ != keep) return;

    // (3) advance and fire events.
    const AnimatorState* s = currentState();
    float before = time_;
    // A negative dt counts as zero, so a negative animator speed holds the clip still. With dt
    // 0.02, animator speed 2 and state speed 0.5, the clip advances 0.02 seconds.
    time_ += std::max(dt, 0.0f) * s->speed;
    bool inclusive = fromStart_;
    // Cleared before the events fire, because a handler that sets a new controller raises the flag
    // again for its first advance.
    fromStart_ = false;
    fireEvents(before, time_, inclusive);
    if (!alive || destroying() || controller_ != keep) return;

    // (4) pose at the new time, so a state left at its end leaves its last pose; (5) an exit-time
    // transition that is due, posing the new state at its start.
    pose();
    // A play() requested by an event handler takes precedence over an exit-time transition and is
    // carried out at the next evaluation.
    if (!pending_) {
        float len = clipLength();
        float normalized = len > 0 ? time_ / len : (time_ > 0 ? 1.0f : 0.0f);
        for (auto& t : controller_->states()[static_cast<size_t>(current_)].transitions) {
            // An exit time of 0.9 on a 2 second clip is due from 1.8 seconds. Since looped
            // progress keeps growing, the transition stays due after that until its conditions
            // hold.
            if (!t.hasExitTime || normalized < t.exitTime || !conditionsHold(t)) continue;
            int dest = controller_->stateIndex(t.destination);
            if (dest < 0) continue;
            consumeTriggers(t);
            // The new state starts at 0; time run past the exit point is not carried over.
            switchTo(dest, 0.0f);
            if (alive && !destroying() && controller_ == keep) pose();
            // The loop has to end here, since it is walking the list of the state just left.
            break;
        }
    }
}

void Animator::pose() {
    const AnimatorState* s = currentState();
    if (!s || !s->clip) return;
    float len = s->clip->length();
    // At 0.3 seconds, a 0.24 second clip is posed at 0.24 if it plays once, or at 0.06 if it
    // loops. The length check keeps fmod from dividing by zero.
    float t = len <= 0 ? 0.0f : s->clip->loop ? std::fmod(time_, len) : std::min(time_, len);
    s->clip->sample(object(), t);
}

// The system is created on first request, so the first animator to wake adds it to the engine.
AnimatorSystem& AnimatorSystem::of(Engine& engine) {
    if (auto* s = engine.system<AnimatorSystem>()) return *s;
    return engine.addSystem<AnimatorSystem>();
}

void AnimatorSystem::update(Engine&, float dt) {
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
    auto list = animators_;  // animators created by callbacks start next frame
    for (auto& a : list) {
        // An earlier animator's callback may have destroyed this one during the same pass, so the
        // reference is checked again.
        Animator* anim = a.get();
        // An inactive or disabled animator is skipped without losing its state or time, and
        // continues from there when enabled again.
        if (!anim || !anim->isActiveAndEnabled()) continue;
        Engine::guard("animator", [&] { anim->evaluate(dt * anim->speed); });
    }
}

}  // namespace eng
