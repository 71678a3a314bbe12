/*
 * Moves values over time. A tween turns elapsed seconds into eased progress and hands that to its
 * apply function, which writes the value. TweenSystem holds the running tweens and sequences and
 * steps them on every update; a tween placed in a sequence leaves the system's own list and is
 * positioned by the sequence's clock instead. The helpers in the tween namespace build tweens from
 * a begin step, which captures the start value, and an apply step, which blends from it, and
 * register them at once.
 */
#include "engine/anim/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace eng {

// The curves run from 0 at t = 0 to 1 at t = 1, but OutBack overshoots in between: at t = 0.5, u
// is -0.5 and the result is about 1.09. Setters must therefore accept values a little beyond the
// target.
float applyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    }
    return t;
}

namespace {
// An expired pointer still has its control block, so expired() alone can't tell a dead target from
// one never given. Ownership order can: only a pointer without a control block is equivalent to an
// empty one.
bool isEmptyWeak(const std::weak_ptr<void>& w) {
    std::weak_ptr<void> empty;
    return !w.owner_before(empty) && !empty.owner_before(w);
}
}  // namespace

// hasTarget_ is worked out from target_, so target_ has to stay declared before it in the class.
Tween::Tween(std::weak_ptr<void> target, Begin begin, Apply apply, float duration)
    : target_(std::move(target)),
      hasTarget_(!isEmptyWeak(target_)),
      begin_(std::move(begin)),
      apply_(std::move(apply)),
      duration_(std::max(0.0f, duration)) {}

Tween& Tween::setDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::setEase(Ease ease) {
    ease_ = ease;
    return *this;
}

// Zero loops count as one, and a negative number means endless.
Tween& Tween::setLoops(int loops, bool yoyo) {
    loops_ = loops == 0 ? 1 : loops;
    yoyo_ = yoyo;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    complete_ = std::move(fn);
    return *this;
}

// Stops the tween where it is: even with complete set, the callback runs but the end value isn't
// applied. done_ is set first, so a callback that calls kill again returns at once.
void Tween::kill(bool complete) {
    if (done_) return;
    done_ = true;
    if (complete && complete_) complete_();
}

// A delay of 0.5 and three loops of 2 seconds give 6.5.
float Tween::totalDuration() const { return loops_ < 0 ? -1.0f : delay_ + duration_ * static_cast<float>(loops_); }

bool Tween::targetAlive() const { return !hasTarget_ || !target_.expired(); }

// Finds the loop and the place within it. With a duration of 2 and yoyo, play = 2.5 is loop 1 at t
// = 0.25, which is flipped to 0.75. The flip comes before easing, so the way back retraces the
// same curve.
void Tween::applyAt(float play) {
    // Avoids dividing by zero. Only endless tweens get here with no duration, as finite ones meet
    // the end test in goTo first.
    if (duration_ <= 0) {
        apply_(1.0f);
        return;
    }
    float loopF = std::floor(play / duration_);
    float local = play - loopF * duration_;
    bool backwards = yoyo_ && (static_cast<long>(loopF) % 2 == 1);
    float t = local / duration_;
    if (backwards) t = 1 - t;
    apply_(applyEase(ease_, t));
}

// Takes an absolute time that includes the delay, so a sequence can place the tween directly while
// advance adds up frame times.
void Tween::goTo(float elapsed) {
    if (done_) return;
    if (!targetAlive()) {
        done_ = true;  // the target is gone: stop without a word
        return;
    }
    elapsed_ = elapsed;
    if (elapsed_ < delay_) return;
    if (!begun_) {
        // Capturing the start this late lets tweens of one object follow each other in a sequence:
        // the second begins from where the first left it.
        begun_ = true;
        if (begin_) begin_();
    }
    float play = elapsed_ - delay_;
    // A frame rarely lands exactly on the end, so the final value is applied outright instead of
    // being computed from the overshot time.
    if (loops_ > 0 && play >= duration_ * static_cast<float>(loops_)) {
        // The end of the last loop: a yoyo with an even count ends where it began.
        bool backAtStart = yoyo_ && loops_ % 2 == 0;
        apply_(applyEase(ease_, backAtStart ? 0.0f : 1.0f));
        done_ = true;
        if (complete_) complete_();
        return;
    }
    applyAt(play);
}

bool Tween::advance(float dt) {
    goTo(elapsed_ + dt);
    return !done_;
}

// ---- sequences ----

Sequence::Sequence() : state_(std::make_shared<State>()) { TweenSystem::of(Engine::get()).add(state_); }

Sequence& Sequence::append(const TweenHandle& tween) { return insert(state_->end, tween); }

Sequence& Sequence::appendCallback(std::function<void()> fn) { return insertCallback(state_->end, std::move(fn)); }

Sequence& Sequence::appendInterval(float seconds) {
    state_->end += std::max(0.0f, seconds);
    return *this;
}

// The length is read here once, so set delay and loops before inserting. An endless tween reports
// -1, which counts as zero and doesn't move the end.
Sequence& Sequence::insert(float at, const TweenHandle& tween) {
    tween->inSequence_ = true;
    state_->items.push_back({at, tween, nullptr});
    float total = tween->totalDuration();
    state_->end = std::max(state_->end, at + std::max(0.0f, total));
    return *this;
}

Sequence& Sequence::insertCallback(float at, std::function<void()> fn) {
    state_->items.push_back({at, nullptr, std::move(fn)});
    state_->end = std::max(state_->end, at);
    return *this;
}

Sequence& Sequence::onComplete(std::function<void()> fn) {
    state_->complete = std::move(fn);
    return *this;
}

// The items stop being driven and keep their present values; the completion callback isn't run.
// The system drops the state on its next update.
void Sequence::kill() { state_->done = true; }

bool Sequence::active() const { return !state_->done; }

float Sequence::duration() const { return state_->end; }

// ---- the system ----

TweenSystem& TweenSystem::of(Engine& engine) {
    if (auto* s = engine.system<TweenSystem>()) return *s;
    return engine.addSystem<TweenSystem>();
}

// While update is filtering the lists, adding to them could reallocate the storage being walked,
// so newcomers wait in the pending lists.
void TweenSystem::add(const TweenHandle& t) { (ticking_ ? pending_ : tweens_).push_back(t); }

void TweenSystem::add(const std::shared_ptr<Sequence::State>& s) { (ticking_ ? pendingSequences_ : sequences_).push_back(s); }

bool TweenSystem::advanceSequence(Sequence::State& s, float dt) {
    if (s.done) return false;
    s.elapsed += dt;
    // Items in time order, so callbacks and tweens interleave as placed.
    for (auto& item : s.items) {
        // Checked again for each item, because a callback earlier in the loop may have killed the
        // sequence.
        if (s.done) return false;
        if (s.elapsed < item.at) continue;
        if (item.tween) {
            if (item.tween->active()) Engine::guard("tween", [&] { item.tween->goTo(s.elapsed - item.at); });
        } else if (!item.fired) {
            // Marked before the call, so the callback gets one chance only, whatever happens
            // inside it.
            item.fired = true;
            Engine::guard("sequence callback", item.callback);
        }
    }
    // Comes after the loop, so that items due in this step run before the completion callback.
    if (s.elapsed >= s.end && !s.done) {
        s.done = true;
        if (s.complete) Engine::guard("sequence completion", s.complete);
    }
    return !s.done;
}

void TweenSystem::update(Engine& engine, float dt) {
    ticking_ = true;
    std::erase_if(tweens_, [&](const TweenHandle& t) {
        // Tweens register themselves when created, before a sequence can claim them. Removing them
        // here keeps them from being advanced twice; the sequence's item holds its own handle.
        if (t->inSequence_) return true;  // its sequence drives it
        bool alive = true;
        Engine::guard("tween", [&] { alive = t->advance(dt); });
        return !alive;
    });
    std::erase_if(sequences_, [&](const std::shared_ptr<Sequence::State>& s) {
        // Items may be inserted in any order and at any time, hence the sort on each update. It
        // must be stable: two callbacks appended at the same time then run in the order they were
        // added.
        std::stable_sort(s->items.begin(), s->items.end(), [](const Sequence::Item& a, const Sequence::Item& b) { return a.at < b.at; });
        return !advanceSequence(*s, dt);
    });
    ticking_ = false;
    // Tweens made during this tick start moving next frame.
    for (auto& t : pending_) tweens_.push_back(t);
    pending_.clear();
    for (auto& s : pendingSequences_) sequences_.push_back(s);
    pendingSequences_.clear();
    // A tween in its delay, or one driving a value nothing draws, still needs every frame.
    if (!tweens_.empty() || !sequences_.empty()) engine.redraw().wakeAt(engine.time().time);
}

void TweenSystem::sceneUnloading(Engine&, Scene&) {
    // Targets die with the scene; free-standing value tweens and sequences go too.
    tweens_.clear();
    // Entries are dropped without being finished, so no completion callbacks run.
    sequences_.clear();
    pending_.clear();
    pendingSequences_.clear();
}

// ---- object tweens ----

namespace tween {

// The tween first moves in a later system update, so the caller can still set delay, ease and
// loops on the returned handle.
TweenHandle start(const TweenHandle& t) {
    TweenSystem::of(Engine::get()).add(t);
    return t;
}

namespace {

TweenHandle vec3Tween(const Ref<SceneObject>& target, std::function<Vec3(SceneObject&)> get,
                      std::function<void(SceneObject&, const Vec3&)> set, Vec3 to, float duration) {
    // Shared by both closures: begin writes the start value and apply reads it. From 2 to 10, p =
    // 0.25 gives 4.
    auto from = std::make_shared<Vec3>();
    auto t = std::make_shared<Tween>(
        target.aliveToken(), [target, get, from] { if (auto* o = target.get()) *from = get(*o); },
        [target, set, from, to](float p) { if (auto* o = target.get()) set(*o, *from + (to - *from) * p); }, duration);
    return start(t);
}

// Going from 350 to 10, the raw -340 becomes +20. fmod leaves less than a full turn either way, so
// one correction is enough. Whole turns vanish: 0 to 720 gives 0.
float shortestDelta(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// The per-axis turn is fixed when the tween begins. The final angle may differ from the requested
// one by whole turns, such as 370 for 10.
TweenHandle eulerTween(const Ref<SceneObject>& target, bool local, Vec3 to, float duration) {
    auto from = std::make_shared<Vec3>();
    auto delta = std::make_shared<Vec3>();
    auto t = std::make_shared<Tween>(
        target.aliveToken(),
        [target, local, from, delta, to] {
            if (auto* o = target.get()) {
                *from = local ? o->transform().localEulerAngles() : o->transform().eulerAngles();
                *delta = {shortestDelta(from->x, to.x), shortestDelta(from->y, to.y), shortestDelta(from->z, to.z)};
            }
        },
        [target, local, from, delta](float p) {
            if (auto* o = target.get()) {
                Vec3 e = *from + *delta * p;
                if (local) o->transform().setLocalEulerAngles(e);
                else o->transform().setEulerAngles(e);
            }
        },
        duration);
    return start(t);
}

}  // namespace

TweenHandle move(const Ref<SceneObject>& target, const Vec3& to, float duration) {
    return vec3Tween(target, [](SceneObject& o) { return o.transform().position(); },
                     [](SceneObject& o, const Vec3& v) { o.transform().setPosition(v); }, to, duration);
}

TweenHandle moveLocal(const Ref<SceneObject>& target, const Vec3& to, float duration) {
    return vec3Tween(target, [](SceneObject& o) { return o.transform().localPosition(); },
                     [](SceneObject& o, const Vec3& v) { o.transform().setLocalPosition(v); }, to, duration);
}

TweenHandle moveY(const Ref<SceneObject>& target, float to, float duration) {
    return value(target.aliveToken(), [target] { return target ? target->transform().position().y : 0.0f; },
                 [target](float y) {
                     if (auto* o = target.get()) {
                         // x and z are read afresh at each step, so something else can move the
                         // object along those axes meanwhile.
                         Vec3 p = o->transform().position();
                         o->transform().setPosition({p.x, y, p.z});
                     }
                 },
                 to, duration);
}

TweenHandle moveLocalY(const Ref<SceneObject>& target, float to, float duration) {
    return value(target.aliveToken(), [target] { return target ? target->transform().localPosition().y : 0.0f; },
                 [target](float y) {
                     if (auto* o = target.get()) {
                         Vec3 p = o->transform().localPosition();
                         o->transform().setLocalPosition({p.x, y, p.z});
                     }
                 },
                 to, duration);
}

TweenHandle rotate(const Ref<SceneObject>& target, const Vec3& toEuler, float duration) {
    return eulerTween(target, false, toEuler, duration);
}

TweenHandle rotateLocal(const Ref<SceneObject>& target, const Vec3& toEuler, float duration) {
    return eulerTween(target, true, toEuler, duration);
}

TweenHandle scale(const Ref<SceneObject>& target, const Vec3& to, float duration) {
    return vec3Tween(target, [](SceneObject& o) { return o.transform().localScale(); },
                     [](SceneObject& o, const Vec3& v) { o.transform().setLocalScale(v); }, to, duration);
}

// An empty target means the tween never stops for a lost target, so whatever get and set refer to
// must then outlive it.
TweenHandle value(std::weak_ptr<void> target, std::function<float()> get, std::function<void(float)> set, float to,
                  float duration) {
    auto from = std::make_shared<float>(0.0f);
    auto t = std::make_shared<Tween>(
        std::move(target), [get, from] { *from = get(); }, [set, from, to](float p) { set(*from + (to - *from) * p); },
        duration);
    return start(t);
}

}  // namespace tween
}  // namespace eng
