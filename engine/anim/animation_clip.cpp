// Sampling keyframed tracks.
#include "engine/anim/animation_clip.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace eng {

namespace {

// The pair of keys around t and the blend between them, eased for smooth keys.
template <class Key>
std::pair<size_t, float> locate(const std::vector<Key>& keys, float t, KeyInterpolation interp) {
    // One key, or a time at or before the first key, gives pair 0 with blend 0. With fewer than
    // two keys there is no keys[i + 1] to blend with, so both samplers return before calling this.
    if (keys.size() < 2 || t <= keys.front().time) return {0, 0.0f};
    // The pair index stops one short of the last key, so the caller's i + 1 stays in range and
    // blend 1 yields the last value exactly.
    if (t >= keys.back().time) return {keys.size() - 2, 1.0f};
    size_t i = 1;
    while (i < keys.size() - 1 && keys[i].time < t) ++i;
    // Keys must be in ascending time order, since nothing here sorts them; then keys[i - 1].time <
    // t <= keys[i].time. With keys at 0, 0.07, 0.15 and 0.24, t = 0.09 stops at i = 2 and gives f
    // = 0.02 / 0.08 = 0.25.
    float span = keys[i].time - keys[i - 1].time;
    float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
    // This cubic has zero slope at 0 and 1, which brings the motion to rest on each key. A blend
    // of 0.25 becomes 0.0625 * 2.5, about 0.156.
    if (interp == KeyInterpolation::Smooth) f = f * f * (3.0f - 2.0f * f);
    return {i - 1, f};
}

}  // namespace

Vec3 AnimationTrack::sampleVec(float t) const {
    if (keys.empty()) return Vec3(0);
    if (keys.size() == 1) return keys[0].value;
    auto [i, f] = locate(keys, t, interpolation);
    return glm::mix(keys[i].value, keys[i + 1].value, f);
}

Quat AnimationTrack::sampleQuat(float t) const {
    if (rotations.empty()) return Quat(1, 0, 0, 0);
    if (rotations.size() == 1) return rotations[0].value;
    auto [i, f] = locate(rotations, t, interpolation);
    return glm::slerp(rotations[i].value, rotations[i + 1].value, f);
}

void AnimationTrack::apply(SceneObject& target, float t) const {
    Transform& tr = target.transform();
    switch (property) {
        case Property::LocalPosition:
            // A track without keys leaves the transform as it is; sampling it would write the zero
            // vector instead.
            if (!keys.empty()) tr.setLocalPosition(sampleVec(t));
            break;
        case Property::LocalEulerAngles:
            // The angles are blended first and converted afterwards, so keys of 0 and 360 degrees
            // make a full turn. Converting each key first would lose it, as both are the same
            // orientation.
            if (!keys.empty()) tr.setLocalRotation(quatFromEuler(sampleVec(t)));
            break;
        case Property::LocalRotation:
            if (!rotations.empty()) tr.setLocalRotation(sampleQuat(t));
            break;
        case Property::LocalScale:
            if (!keys.empty()) tr.setLocalScale(sampleVec(t));
            break;
    }
}

float AnimationClip::length() const {
    // Zero counts as an explicit length; only a negative value falls through to the computed one.
    if (length_ >= 0) return length_;
    float end = 0;
    for (auto& tr : tracks) {
        // Reading just the last key relies on the same ascending order that sampling needs.
        if (!tr.keys.empty()) end = std::max(end, tr.keys.back().time);
        if (!tr.rotations.empty()) end = std::max(end, tr.rotations.back().time);
    }
    for (auto& e : events) end = std::max(end, e.time);
    return end;
}

AnimationClip& AnimationClip::position(std::string path, std::vector<VecKey> k, KeyInterpolation i) {
    tracks.push_back({std::move(path), AnimationTrack::Property::LocalPosition, i, std::move(k), {}});
    return *this;
}

AnimationClip& AnimationClip::eulerAngles(std::string path, std::vector<VecKey> k, KeyInterpolation i) {
    tracks.push_back({std::move(path), AnimationTrack::Property::LocalEulerAngles, i, std::move(k), {}});
    return *this;
}

AnimationClip& AnimationClip::rotation(std::string path, std::vector<QuatKey> k, KeyInterpolation i) {
    // Quaternion keys go in the last member and the vector keys stay empty, matching the list that
    // apply() reads for LocalRotation.
    tracks.push_back({std::move(path), AnimationTrack::Property::LocalRotation, i, {}, std::move(k)});
    return *this;
}

AnimationClip& AnimationClip::scale(std::string path, std::vector<VecKey> k, KeyInterpolation i) {
    tracks.push_back({std::move(path), AnimationTrack::Property::LocalScale, i, std::move(k), {}});
    return *this;
}

AnimationClip& AnimationClip::event(float time, std::string function, HandlerArg argument) {
    events.push_back({time, std::move(function), std::move(argument)});
    // Sorting on each insertion lets events be added in any order. The stable sort keeps events of
    // equal time in the order they were added.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return *this;
}

void AnimationClip::sample(SceneObject& root, float t) const {
    // Tracks are applied in list order, so if two drive the same property of one object, the later
    // one wins.
    for (const AnimationTrack& tr : tracks) {
        if (tr.path.empty()) {
            tr.apply(root, t);
            continue;
        }
        // A missing descendant is skipped, as a missing bone would be.
        if (auto target = root.transform().find(tr.path)) tr.apply(*target, t);
    }
}

}  // namespace eng
