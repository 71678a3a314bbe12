// The smash glass: every tap on the pane leaves a fading crack, with a breaking sound and a buzz.
#include "games/smash_glass/cullet_control.h"

#include <algorithm>

#include "engine/anim/tween.h"
#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "services/audio_manager.h"
#include "services/talking_handle.h"
#include "services/vibrate.h"
#include "toolkit/btn_gray.h"
#include "toolkit/util.h"
#include "toolkit/waiting_time.h"

namespace {

// Seconds of half a breath, either growing or shrinking.
constexpr float kBreathe = 0.5f;
// A crack stays whole for kFadeDelay, then fades over kFadeTime and is removed.
constexpr float kFadeDelay = 0.5f;
constexpr float kFadeTime = 1.5f;
constexpr float kMinSize = 0.8f;
constexpr float kMaxSize = 1.5f;
constexpr int kVibrateMs = 100;

}  // namespace

void CulletControl::awake() {
    init();
    TalkingHandle::onEvent({gameName, "进入游戏"});

    auto me = self<CulletControl>();
    btnAudio->getComponent<eng::Button>()->onClick.addListener([me] { me->onToggle(me->btnAudio); });
    btnVibrate->getComponent<eng::Button>()->onClick.addListener([me] { me->onToggle(me->btnVibrate); });

    breathe();

    clickLayer->addDownEvent([me](const eng::PointerEventData& e) {
        if (me) me->touchStart(e);
    });
    object().getComponent<WaitingTime>()->addOutEvent([me] {
        if (!me) return;
        me->showBtnVideo();
        me->breathe();
    });
}

// A second tween begun in mid-breath would take the enlarged scale as its start and come to rest
// there, hence the check for a running one.
void CulletControl::breathe() {
    if (!tips->activeSelf() || (breathing_ && breathing_->active())) return;
    // Grow and shrink back, hintBreaths times: it ends at the scale it started from.
    breathing_ = eng::tween::scale(tips, breatheVec3, kBreathe);
    // Each breath is two loops: 6 breaths make 12 loops of 0.5 s, 6 s in all. Zero or a negative
    // count still breathes once.
    breathing_->setLoops(2 * std::max(hintBreaths, 1), true);
}

// The button's visibility is itself the blocked state; no separate flag has to be kept in step
// with it.
bool CulletControl::blocked() const { return btnVideo->activeSelf(); }

bool CulletControl::isOn(const eng::Ref<eng::SceneObject>& button) { return !button->getComponent<BtnGray>()->isGray; }

void CulletControl::onToggle(const eng::Ref<eng::SceneObject>& button) {
    if (blocked()) return;
    AudioManager::playEffect("pop");
    auto gray = button->getComponent<BtnGray>();
    gray->setGray(!gray->isGray);
}

// While blocked, a tap only wakes the hint: it is not counted and leaves no crack. The first
// counted tap hides the hint, after which breathe() returns at once.
void CulletControl::touchStart(const eng::PointerEventData& eventData) {
    if (blocked()) {
        breathe();
        return;
    }
    if (tips->activeSelf()) {
        tips->setActive(false);
        if (breathing_) breathing_->kill();
    }
    ++clickCount_;
    TalkingHandle::onEvent({gameName, "点击次数:" + std::to_string(clickCount_)});
    // With 15 the button comes up at taps 15, 30 and so on, as the count runs on after a video.
    // The tap that brings it up still gets its crack, because addCullet doesn't ask blocked().
    // tapsPerVideo is a divisor and must not be zero.
    if (clickCount_ >= 1 && clickCount_ % tapsPerVideo == 0) showBtnVideo();
    addCullet({eventData.position.x, eventData.position.y, 0});
}

void CulletControl::addCullet(const eng::Vec3& pos) {
    auto& engine = this->engine();
    auto cullet = engine.instantiate(culletPrefab, culletParent, true);
    cullet->transform().setPosition(pos);

    int angle = Util::getRandomInt(0, 360);
    float factor = engine.random().range(kMinSize, kMaxSize);
    cullet->transform().setLocalScale({1, 1, 1});
    cullet->transform().rotate({0, 0, static_cast<float>(angle)}, eng::Space::Self);
    // The scale was just set to 1, so the factor alone decides the size: 1.2 gives 1.2 on each
    // axis, whatever the prefab's own scale.
    cullet->transform().setLocalScale(cullet->transform().localScale() * factor);

    auto image = cullet->getComponent<eng::Image>();
    // Each crack has its own tween, so overlapping cracks fade independently. One is destroyed
    // about 2 s after its tap: 0.5 s whole, then 1.5 s fading. The lambdas test their references
    // because the crack may be gone before they run.
    eng::tween::value(
        image.aliveToken(), [image] { return image ? image->alpha() : 0.0f; },
        [image](float a) {
            if (image) image->setAlpha(a);
        },
        0.0f, kFadeTime)
        ->setDelay(kFadeDelay)
        .onComplete([cullet] {
            if (cullet) eng::destroy(cullet);
        });

    // No two cracks sound quite the same.
    if (isOn(btnAudio)) AudioManager::playEffect("glassbreak", AudioManager::varied(0.06f, 1.0f, 0.15f));
    if (isOn(btnVibrate)) Vibrate::play(kVibrateMs);
}

void CulletControl::showBtnVideo() { btnVideo->setActive(true); }

// Presses during a pending request return before the event is logged, so a request is logged once.
// Only the success callback hides the button and so lifts the block; the hint then breathes again
// if no tap has hidden it yet.
void CulletControl::onPlayVideo() {
    if (videoGate.pending()) return;
    TalkingHandle::onEvent({gameName, "Continue", "观看视频"});
    auto me = self<CulletControl>();
    videoGate.request(me, {.show = [me] {
                          TalkingHandle::onEvent({me->gameName, "Continue", "观看视频完成"});
                          me->btnVideo->setActive(false);
                          me->breathe();
                      }});
}

void CulletControl::onBtnReturn() { leave(ReturnTo::Launcher, "Bubble"); }
