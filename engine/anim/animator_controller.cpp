// Building animation controllers.
#include "engine/anim/animator_controller.h"

#include "engine/anim/animator.h"

namespace eng {

// The initialiser is positional: name, type, then the float, int and bool defaults. Slots that
// don't belong to the parameter's type stay zero or false, so a new field in AnimatorParameter
// must not shift that order.
AnimatorController& AnimatorController::addInt(std::string n, int value) {
    parameters_.push_back({std::move(n), ParameterType::Int, 0, value, false});
    return *this;
}

AnimatorController& AnimatorController::addBool(std::string n, bool value) {
    parameters_.push_back({std::move(n), ParameterType::Bool, 0, 0, value});
    return *this;
}

AnimatorController& AnimatorController::addFloat(std::string n, float value) {
    parameters_.push_back({std::move(n), ParameterType::Float, value, 0, false});
    return *this;
}

AnimatorController& AnimatorController::addTrigger(std::string n) {
    parameters_.push_back({std::move(n), ParameterType::Trigger, 0, 0, false});
    return *this;
}

// Hashes names in turn until one matches, so the first of two equal names wins. The pointer is
// into a vector: adding another parameter can invalidate it.
const AnimatorParameter* AnimatorController::parameter(int id) const {
    for (auto& p : parameters_)
        if (Animator::parameterId(p.name) == id) return &p;
    return nullptr;
}

AnimatorState& AnimatorController::addState(std::string n, std::shared_ptr<AnimationClip> clip, float speed) {
    states_.push_back({});
    AnimatorState& s = states_.back();
    s.name = std::move(n);
    s.clip = std::move(clip);
    s.speed = speed;
    return s;
}

AnimatorState* AnimatorController::state(std::string_view n) {
    int i = stateIndex(n);
    return i < 0 ? nullptr : &states_[static_cast<size_t>(i)];
}

int AnimatorController::stateIndex(std::string_view n) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::defaultStateIndex() const {
    if (states_.empty()) return -1;
    // A default name that matches no state falls back to the first state, so -1 comes back only
    // when there are no states.
    int i = defaultState_.empty() ? 0 : stateIndex(defaultState_);
    return i < 0 ? 0 : i;
}

// The reference lasts only until the next any-state transition is added, since the vector may move
// its elements.
AnimatorTransition& AnimatorController::addAnyStateTransition(std::string destination) {
    anyState_.push_back({});
    anyState_.back().destination = std::move(destination);
    return anyState_.back();
}

}  // namespace eng
