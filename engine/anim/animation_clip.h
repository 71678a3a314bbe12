// Keyframed clips: position, rotation and scale tracks on an object and its named descendants,
// with animation events that call named handlers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class SceneObject;

// Linear: straight between keys. Smooth: eases in and out of every key (flat tangents), so the
// motion slows to rest on each key.
enum class KeyInterpolation { Linear, Smooth };

struct VecKey {
    float time;
    Vec3 value;
};

struct QuatKey {
    float time;
    Quat value;
};

// One animated property of the object at `path` ("" for the animated object itself, or a
// slash-separated path of descendant names such as "Child/Grandchild").
struct AnimationTrack {
    enum class Property { LocalPosition, LocalRotation, LocalEulerAngles, LocalScale };
    std::string path;
    Property property = Property::LocalPosition;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    // Position, scale and Euler angles (degrees, interpolated per component so turns past 180 work).
    std::vector<VecKey> keys;
    // Rotation as quaternions (shortest way between keys).
    std::vector<QuatKey> rotations;

    Vec3 sampleVec(float t) const;
    Quat sampleQuat(float t) const;
    // Writes the value at time t to `target`'s transform.
    void apply(SceneObject& target, float t) const;
};

// Calls `function` on every component of the animated object that defines a handler by that name.
struct AnimationEvent {
    float time = 0;
    std::string function;
    HandlerArg argument;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = "Clip") : name(std::move(name)) {}

    std::string name;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    // Seconds: the explicit length if set, else the last key or event time.
    float length() const;
    void setLength(float seconds) { length_ = seconds; }

    // Builders, returning the clip for chaining.
    AnimationClip& position(std::string path, std::vector<VecKey> keys, KeyInterpolation i = KeyInterpolation::Linear);
    AnimationClip& eulerAngles(std::string path, std::vector<VecKey> keys,
                               KeyInterpolation i = KeyInterpolation::Linear);
    AnimationClip& rotation(std::string path, std::vector<QuatKey> keys, KeyInterpolation i = KeyInterpolation::Linear);
    AnimationClip& scale(std::string path, std::vector<VecKey> keys, KeyInterpolation i = KeyInterpolation::Linear);
    AnimationClip& event(float time, std::string function, HandlerArg argument = {});

    // Poses `root` and the descendants named by the tracks at time t (seconds, within the clip).
    void sample(SceneObject& root, float t) const;

private:
    float length_ = -1;
};

}  // namespace eng
