// Tweens: a value moved from a start to an end over time, with delay, easing, yoyo loops and
// completion callbacks, and sequences of them. A tween stops silently once its target is gone.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace eng {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack, InSine, OutSine, InOutSine };

// The curve, apart from the clock: maps t in [0, 1] to eased progress.
float applyEase(Ease ease, float t);

class TweenSystem;

// A running tween, by shared ownership with the tween system; the handle stays safe after it ends.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    // Applies the value for eased progress p (0 at the start, 1 at the end).
    using Apply = std::function<void(float p)>;
    // Captures the start value; runs when the tween first leaves its delay.
    using Begin = std::function<void()>;

    Tween(std::weak_ptr<void> target, Begin begin, Apply apply, float duration);

    Tween& setDelay(float seconds);
    Tween& setEase(Ease ease);
    // Loops: -1 endless; yoyo plays every other loop backwards.
    Tween& setLoops(int loops, bool yoyo);
    Tween& onComplete(std::function<void()> fn);

    void kill(bool complete = false);
    bool active() const { return !done_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    // Total length: delay plus all loops; infinite loops report a negative value.
    float totalDuration() const;

    // Advances by dt seconds; false once finished. (The sequence and the system drive it.)
    bool advance(float dt);
    // Puts the tween at `elapsed` seconds after its delay (used by sequences).
    void goTo(float elapsed);

private:
    bool targetAlive() const;
    void applyAt(float elapsedInPlay);

    std::weak_ptr<void> target_;
    bool hasTarget_;
    Begin begin_;
    Apply apply_;
    float duration_;
    float delay_ = 0;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    bool yoyo_ = false;
    std::function<void()> complete_;
    friend class Sequence;
    friend class TweenSystem;
    bool inSequence_ = false;
    float elapsed_ = 0;  // seconds since the start, delay included
    bool begun_ = false;
    bool done_ = false;
};

using TweenHandle = std::shared_ptr<Tween>;

// A timeline of tweens and callbacks: append places after the current end, insert at a time.
class Sequence {
public:
    Sequence();
    Sequence& append(const TweenHandle& tween);
    Sequence& appendCallback(std::function<void()> fn);
    Sequence& appendInterval(float seconds);
    Sequence& insert(float at, const TweenHandle& tween);
    Sequence& insertCallback(float at, std::function<void()> fn);
    Sequence& onComplete(std::function<void()> fn);
    void kill();
    bool active() const;
    float duration() const;

private:
    friend class TweenSystem;
    struct Item {
        float at;
        TweenHandle tween;
        std::function<void()> callback;
        bool fired = false;
    };
    struct State {
        std::vector<Item> items;
        float end = 0;
        float elapsed = 0;
        bool done = false;
        std::function<void()> complete;
    };
    std::shared_ptr<State> state_;
};

// Engine system that advances every tween in frame phase 7.
class TweenSystem : public System {
public:
    void update(Engine& engine, float dt) override;
    void sceneUnloading(Engine&, Scene&) override;
    void add(const TweenHandle& t);
    std::string_view name() const override { return "tweens"; }
    unsigned phases() const override { return kUpdate | kSceneChange; }
    void add(const std::shared_ptr<Sequence::State>& s);
    size_t running() const { return tweens_.size() + sequences_.size(); }

    // The engine's tween system, added on first use.
    static TweenSystem& of(Engine& engine);

private:
    static bool advanceSequence(Sequence::State& s, float dt);
    std::vector<TweenHandle> tweens_;
    std::vector<std::shared_ptr<Sequence::State>> sequences_;
    std::vector<TweenHandle> pending_;
    std::vector<std::shared_ptr<Sequence::State>> pendingSequences_;
    bool ticking_ = false;
};

// Tweens of scene objects. Each starts from the value the target has when its delay is over.
namespace tween {
TweenHandle move(const Ref<SceneObject>& target, const Vec3& to, float duration);
TweenHandle moveLocal(const Ref<SceneObject>& target, const Vec3& to, float duration);
TweenHandle moveY(const Ref<SceneObject>& target, float to, float duration);
TweenHandle moveLocalY(const Ref<SceneObject>& target, float to, float duration);
// Euler degrees, interpolated per axis from the current angles (shortest way).
TweenHandle rotate(const Ref<SceneObject>& target, const Vec3& toEuler, float duration);
TweenHandle rotateLocal(const Ref<SceneObject>& target, const Vec3& toEuler, float duration);
TweenHandle scale(const Ref<SceneObject>& target, const Vec3& to, float duration);
// Any float with a getter and a setter on a target that may die (for example an image's alpha).
TweenHandle value(std::weak_ptr<void> target, std::function<float()> get, std::function<void(float)> set, float to,
                  float duration);
// A tween not tied to an object; started but not added to any object.
TweenHandle start(const TweenHandle& t);
}  // namespace tween

}  // namespace eng
