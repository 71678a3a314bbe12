// The chop-sponge toy's controller.
#include "games/chop_sponge/chop_sponge_control.h"

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "services/audio_manager.h"
#include "services/talking_handle.h"
#include "shell/player_save.h"
#include "storage/pref_keys.h"
#include "storage/simple_storage.h"
#include "toolkit/waiting_time.h"

// Runs the toy's round: a tap on the click layer swings the chosen knife and cuts a sponge, and
// the sponge manager's end event counts the chop. Enough chops, or the idle timer, set isVideo_,
// which shows the video button and blocks chopping until the video gate reports back. Knife
// choices pass through knifePicker, which calls back into showKnife(). The picker must be bound,
// and its entries and the Knife components created, before the first knife is chosen at the end of
// awake().
void ChopSpongeControl::awake() {
    init();
    TalkingHandle::onEvent({gameName, "进入游戏"});
    // The event callbacks test this reference on each call, so one that arrives after the
    // controller is gone does nothing.
    auto me = self<ChopSpongeControl>();
    clickLayer->addDownEvent([me](const eng::PointerEventData& e) {
        if (me) me->onClick(e);
    });
    object().getComponent<WaitingTime>()->addOutEvent([me] {
        if (me) me->timeOutCb();
    });
    spongeManager->init();
    spongeManager->addEndEvent([me] {
        if (me) me->chopEndCB();
    });
    std::vector<std::string> keys;
    // The keys are worked out in advance so that `keep` can store an unlock without touching the
    // controller.
    for (int i = 0; i < static_cast<int>(knifeInfoList.size()); ++i) keys.push_back(knifeKey(i));
    knifePicker.bind(
        *this,
        {.locked = [me](int i) { return me->knifeInfoList.at(size_t(i)).isAdvert && me->isKnifeLocked(i); },
         .keep = [keys](int i) { player_save::setBool(keys.at(size_t(i)), false); },
         .hideLock =
             [me](int i) {
                 if (auto lock = me->lockIcon(i)) lock->setActive(false);
             },
         .show = [me](int i) { me->showKnife(i); }},
        VideoSkinPicker::Reveal::AfterDelay);
    createTorusView();
    // onClick() uses the chosen knife's Knife component without a test, so every model gets one
    // here.
    for (auto& info : knifeInfoList) info.knife3D->addComponent<::Knife>();
    onChangeKnife(0);
    btnVideo->setActive(false);
}

std::string ChopSpongeControl::knifeKey(int index) const {
    const auto& sprite = knifeInfoList.at(static_cast<size_t>(index)).knife2D;
    // The key hangs on the picture's name: renaming a picture loses its stored unlock, and knives
    // whose pictures share a name share one lock.
    return storage::PrefKeys::skinKey(chop_sponge::manifest.keyPrefix, sprite ? sprite->name : std::string());
}

// A flag never written reads as locked, even for a free knife, so callers test isAdvert as well.
bool ChopSpongeControl::isKnifeLocked(int index) const { return storage::SimpleStorage::loadBool(knifeKey(index)); }

eng::Ref<eng::SceneObject> ChopSpongeControl::lockIcon(int i) const {
    auto entry = knife2DParent->transform().child(i);
    if (!entry || entry->transform().childCount() == 0) return {};
    return entry->transform().child(0);
}

void ChopSpongeControl::createTorusView() {
    auto me = self<ChopSpongeControl>();
    for (int i = 0; i < static_cast<int>(knifeInfoList.size()); ++i) {
        const auto& info = knifeInfoList[static_cast<size_t>(i)];
        // lockIcon(i) looks for this entry as child i of knife2DParent, so the parent must hold no
        // other children ahead of the entries.
        auto entry = engine().instantiate(knife2DPrefab, knife2DParent);
        entry->getComponent<eng::Image>()->setSprite(info.knife2D);
        entry->getComponent<eng::Button>()->onClick.addListener([me, i] {
            if (!me) return;
            AudioManager::playEffect("Bubble");
            me->onChangeKnife(i);
        });
        if (auto lock = lockIcon(i)) lock->setActive(info.isAdvert && isKnifeLocked(i));
    }
}

void ChopSpongeControl::onChangeKnife(int index) { knifePicker.choose(index); }

void ChopSpongeControl::showKnife(int index) {
    TalkingHandle::onEvent({gameName, "切换皮肤", "索引:" + std::to_string(index)});
    // Goes through all knives so that just the chosen one stays active. An index outside the list
    // would hide them all and leave knife_ unchanged.
    for (int i = 0; i < static_cast<int>(knifeInfoList.size()); ++i) {
        const auto& knife3D = knifeInfoList[static_cast<size_t>(i)].knife3D;
        if (i == index) {
            knife_ = knife3D;
            knife3D->setActive(true);
            // A knife keeps its state while put away: one that had come to rest hovers again.
            if (auto knife = knife3D->getComponent<::Knife>()) knife->stir();
        } else {
            knife3D->setActive(false);
        }
    }
}

// Needs knife_ to be set, which showKnife() does.
eng::Ref<::Knife> ChopSpongeControl::knifeSwing() const { return knife_->getComponent<::Knife>(); }

void ChopSpongeControl::onClick(const eng::PointerEventData&) {
    auto knife = knifeSwing();
    // While the row is busy, the knife is still swinging or the video is due, a tap only wakes a
    // resting knife; it is not saved up for later.
    if (spongeManager->isChop || knife->isChop || isVideo_) {
        knife->stir();
        return;
    }
    knife->chop();
    spongeManager->chopSponge();
}

void ChopSpongeControl::chopEndCB() {
    ++count_;
    ++allCount_;
    TalkingHandle::onEvent({gameName, "点击次数:" + std::to_string(allCount_)});
    // With chopsBeforeVideo at 9, the ninth chop brings up the button. count_ starts again after
    // the video, while allCount_ runs on.
    if (count_ >= chopsBeforeVideo) {
        isVideo_ = true;
        btnVideo->setActive(true);
    }
}

void ChopSpongeControl::timeOutCb() {
    isVideo_ = true;
    btnVideo->setActive(true);
}

void ChopSpongeControl::onBtnVideo() {
    // A second press during a running request neither logs nor asks again.
    if (videoGate.pending()) return;
    TalkingHandle::onEvent({gameName, "Continue", "观看视频"});
    auto me = self<ChopSpongeControl>();
    // Only this callback lifts the block, so without it the button stays up and taps still do not
    // chop.
    videoGate.request(me, {.show = [me] {
                          TalkingHandle::onEvent({me->gameName, "Continue", "观看视频完成"});
                          me->btnVideo->setActive(false);
                          me->count_ = 0;
                          me->isVideo_ = false;
                      }});
}

void ChopSpongeControl::onBtnReturn() { leave(ReturnTo::ChooserInPlace, "Bubble"); }
