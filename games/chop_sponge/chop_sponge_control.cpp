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

void ChopSpongeControl::awake() {
    Init();
    TalkingHandle::OnEvent({gameName, "进入游戏"});
    auto me = self<ChopSpongeControl>();
    clickLayer->AddDownEvent([me](const eng::PointerEventData& e) {
        if (me) me->onClick(e);
    });
    object().getComponent<WaitingTime>()->AddOutEvent([me] {
        if (me) me->timeOutCb();
    });
    spongeManager->Init();
    spongeManager->AddEndEvent([me] {
        if (me) me->chopEndCB();
    });
    std::vector<std::string> keys;
    for (int i = 0; i < static_cast<int>(KnifeInfoList.size()); ++i) keys.push_back(KnifeKey(i));
    knifePicker.bind(
        *this,
        {.locked = [me](int i) { return me->KnifeInfoList.at(size_t(i)).isAdvert && me->IsKnifeLocked(i); },
         .keep = [keys](int i) { player_save::setBool(keys.at(size_t(i)), false); },
         .hideLock =
             [me](int i) {
                 if (auto lock = me->lockIcon(i)) lock->setActive(false);
             },
         .show = [me](int i) { me->_onChangeKnife(i); }},
        VideoSkinPicker::Reveal::AfterDelay);
    CreateTorusView();
    for (auto& info : KnifeInfoList) info.Knife3D->addComponent<::Knife>();
    onChangeKnife(0);
    btn_video->setActive(false);
}

std::string ChopSpongeControl::KnifeKey(int index) const {
    const auto& sprite = KnifeInfoList.at(static_cast<size_t>(index)).Knife2D;
    return storage::PrefKeys::SkinKey(chop_sponge::manifest.keyPrefix, sprite ? sprite->name : std::string());
}

bool ChopSpongeControl::IsKnifeLocked(int index) const { return storage::SimpleStorage::loadBool(KnifeKey(index)); }

eng::Ref<eng::SceneObject> ChopSpongeControl::lockIcon(int i) const {
    auto entry = Knife2DParent->transform().child(i);
    if (!entry || entry->transform().childCount() == 0) return {};
    return entry->transform().child(0);
}

void ChopSpongeControl::CreateTorusView() {
    auto me = self<ChopSpongeControl>();
    for (int i = 0; i < static_cast<int>(KnifeInfoList.size()); ++i) {
        const auto& info = KnifeInfoList[static_cast<size_t>(i)];
        auto entry = eng::Engine::get().instantiate(Knife2DPrefab, Knife2DParent);
        entry->getComponent<eng::Image>()->setSprite(info.Knife2D);
        entry->getComponent<eng::Button>()->onClick.addListener([me, i] {
            if (!me) return;
            AudioManager::PlayEffect("Bubble");
            me->onChangeKnife(i);
        });
        if (auto lock = lockIcon(i)) lock->setActive(info.isAdvert && IsKnifeLocked(i));
    }
}

void ChopSpongeControl::onChangeKnife(int index) { knifePicker.choose(index); }

void ChopSpongeControl::_onChangeKnife(int index) {
    TalkingHandle::OnEvent({gameName, "切换皮肤", "索引:" + std::to_string(index)});
    for (int i = 0; i < static_cast<int>(KnifeInfoList.size()); ++i) {
        const auto& knife3D = KnifeInfoList[static_cast<size_t>(i)].Knife3D;
        if (i == index) {
            Knife = knife3D;
            knife3D->setActive(true);
        } else {
            knife3D->setActive(false);
        }
    }
}

eng::Ref<::Knife> ChopSpongeControl::chosenKnife() const { return Knife->getComponent<::Knife>(); }

void ChopSpongeControl::onClick(const eng::PointerEventData&) {
    auto knife = chosenKnife();
    if (spongeManager->IsChop || knife->IsChop || isVideo) return;
    knife->Chop();
    spongeManager->ChopSponge();
}

void ChopSpongeControl::chopEndCB() {
    ++count;
    ++allCount;
    TalkingHandle::OnEvent({gameName, "点击次数:" + std::to_string(allCount)});
    if (count >= chopsBeforeVideo) {
        isVideo = true;
        btn_video->setActive(true);
    }
}

void ChopSpongeControl::timeOutCb() {
    isVideo = true;
    btn_video->setActive(true);
}

void ChopSpongeControl::OnBtnVideo() {
    if (videoGate.pending()) return;
    TalkingHandle::OnEvent({gameName, "Continue", "观看视频"});
    auto me = self<ChopSpongeControl>();
    videoGate.request(me, {.show = [me] {
                          TalkingHandle::OnEvent({me->gameName, "Continue", "观看视频完成"});
                          me->btn_video->setActive(false);
                          me->count = 0;
                          me->isVideo = false;
                      }});
}

void ChopSpongeControl::OnBtnReturn() { Return(ReturnTo::ChooserInPlace, "Bubble"); }
