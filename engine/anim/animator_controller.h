// Animation controller assets: parameters, states with clips, transitions and state behaviours.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace eng {

class Animator;
struct AnimatorStateInfo;

// Callbacks of one state, attached to the state in the controller. One behaviour object serves
// every animator that uses the controller; the animator passed in says which object is animated,
// so keep per-object data on that object. Callbacks run inside the animator's evaluation.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void onStateEnter(Animator&, const AnimatorStateInfo&) {}
    virtual void onStateExit(Animator&, const AnimatorStateInfo&) {}
};

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Int;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode {
    If,        // bool true, or trigger set
    IfNot,     // bool false
    Greater,   // int or float > threshold
    Less,      // int or float < threshold
    Equals,    // int == threshold
    NotEqual,  // int != threshold
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

// Instant transitions (no blending). Without exit time one is taken in the animator's first
// evaluation in which all its conditions hold; with exit time, once the state's normalised time
// (1 = the end of the clip) has reached `exitTime` and its conditions, if any, hold.
struct AnimatorTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // For transitions from any state: whether it may restart the state the animator is in.
    bool canTransitionToSelf = false;

    AnimatorTransition& when(std::string parameter, ConditionMode mode, float threshold = 0) {
        conditions.push_back({std::move(parameter), mode, threshold});
        return *this;
    }
    AnimatorTransition& atExitTime(float normalized = 1.0f) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // may be empty: a state that only waits
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions;
    std::vector<std::shared_ptr<StateBehaviour>> behaviours;

    AnimatorTransition& addTransition(std::string destination) {
        transitions.push_back({});
        transitions.back().destination = std::move(destination);
        return transitions.back();
    }
    AnimatorState& addBehaviour(std::shared_ptr<StateBehaviour> b) {
        behaviours.push_back(std::move(b));
        return *this;
    }
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Controller") : name(std::move(name)) {}

    std::string name;

    AnimatorController& addInt(std::string n, int value = 0);
    AnimatorController& addBool(std::string n, bool value = false);
    AnimatorController& addFloat(std::string n, float value = 0);
    AnimatorController& addTrigger(std::string n);
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const AnimatorParameter* parameter(int id) const;

    // The first state added is the default until setDefaultState names another.
    AnimatorState& addState(std::string n, std::shared_ptr<AnimationClip> clip = nullptr, float speed = 1.0f);
    AnimatorState* state(std::string_view n);
    const std::deque<AnimatorState>& states() const { return states_; }
    int stateIndex(std::string_view n) const;
    void setDefaultState(std::string n) { defaultState_ = std::move(n); }
    int defaultStateIndex() const;

    // Checked before the current state's own transitions.
    AnimatorTransition& addAnyStateTransition(std::string destination);
    const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyState_; }

private:
    std::vector<AnimatorParameter> parameters_;
    std::deque<AnimatorState> states_;  // stable references while states are added
    std::vector<AnimatorTransition> anyState_;
    std::string defaultState_;
};

}  // namespace eng
