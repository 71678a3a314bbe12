// The knock-nail toy: blows, score, continue, the camera slide and the hammer picker.
#include "games/knock_nails/knock_nail_control.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/ui/selectable.h"
#include "games/knock_nails/nail.h"
#include "games/knock_nails/nail_pos_list.h"
#include "services/audio_manager.h"
#include "services/talking_handle.h"
#include "shell/player_save.h"
#include "storage/pref_keys.h"
#include "storage/simple_storage.h"
#include "toolkit/effect_layer.h"
#include "toolkit/effect_type.h"
#include "toolkit/util.h"
#include "toolkit/waiting_time.h"

namespace {

// The slide goes out to this x, comes back in from its negative and ends at 0.
constexpr float kSlideEdge = 10.0f;
// Knocks on the wood differ a little, each from the last.
constexpr float kKnockPitchSpread = 0.05f;
constexpr float kKnockGainSpread = 0.15f;

std::string format(const eng::Vec3& p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return buf;
}

std::string format(const eng::Vec2& p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", p.x, p.y);
    return buf;
}

// Names the stored lock flag of one skin after its picture, so renaming a sprite detaches the flag
// saved under the old name, and two pictures with one name share a flag.
std::string lockKey(const KnockNailControl::HammerInfo& info) {
    return storage::PrefKeys::skinKey(knock_nails::manifest.keyPrefix,
                                      info.hammer2D ? info.hammer2D->name : std::string());
}

}  // namespace

void KnockNailControl::awake() {
    defineHandler("playEffect", [this] { playEffect(); });
    // invoke finds these handlers by text, so both names must stay equal to the ones onClick
    // passes.
    defineHandler("knockFloorAudio", [this] { knockFloorAudio(); });

    init();
    TalkingHandle::onEvent({gameName, "进入游戏"});
    auto me = self<KnockNailControl>();
    clickLayer->addDownEvent([me](const eng::PointerEventData& e) {
        if (me) me->onClick(e);
    });
    // Later boards come through the same NailManager, so the listeners below are added once here
    // and must not be added again when moveOne lays out a new board.
    nailManager->init(getRandomList());
    nailManager->addAllOverEvent([me] {
        if (me) me->allOver();
    });
    nailManager->addScoreEventListener([me] {
        if (me) me->addScore();
    });
    btnVideo->setActive(false);
    object().getComponent<WaitingTime>()->addOutEvent([me] {
        if (me) me->timeOutCb();
    });
    // Taken before any skin can be picked, because showHammer puts the new hammer at hammerPos and
    // onClick keeps its z.
    hammerPos = hammer->transform().position();
    std::vector<std::string> keys;
    for (const auto& info : hammerInfoList) keys.push_back(lockKey(info));
    hammerPicker.bind(*this,
                      {.locked =
                           [me, keys](int i) {
                               // A stored true means the skin is still locked. keep writes false
                               // under the same key, so this test then fails and the skin stays
                               // open; a skin without isAdvert is open whatever is stored.
                               return me->hammerInfoList.at(size_t(i)).isAdvert &&
                                      storage::SimpleStorage::loadBool(keys.at(size_t(i)));
                           },
                       .keep = [keys](int i) { player_save::setBool(keys.at(size_t(i)), false); },
                       .hideLock =
                           [me](int i) {
                               if (auto lock = me->lockIcon(i)) lock->setActive(false);
                           },
                       .show = [me](int i) { me->showHammer(i); },
                       .asked = [me](int i) { me->curIndex = i; }},
                      VideoSkinPicker::Reveal::AfterDelay);
    createTorusView();
}

std::vector<eng::Vec2> KnockNailControl::getRandomList() {
    return object().getComponent<NailPosList>()->getRandomList();
}

void KnockNailControl::onClick(const eng::PointerEventData& eventData) {
    // A blow needs a still camera, a hidden continue button and a hammer that is not mid-swing;
    // otherwise the press is dropped and isHit keeps its last value.
    if (curMove != MoveType::None || btnVideo->activeSelf() || hammer->isKnock) return;
    eng::Log::info(format(hammerPos) + "    " + format(eventData.position));

    eng::RaycastHit hit;
    // Two rays serve one press: the main camera's finds what was struck, the game camera's further
    // down finds where the hammer lands.
    if (!eng::Physics::raycast(mainCamera->screenPointToRay(eventData.position), hit)) return;
    // The collider sits on a child, while the Nail component is on the template's root, hence the
    // step up to the parent.
    auto parent = hit.object->transform().parentRef();
    if (!parent) return;
    eng::Log::info(parent->name());
    auto nail = parent->getComponent<Nail>();
    // knockCount grows at the press, not when the blow lands, so a fourth quick press on a nail
    // already counts as a knock on the wood.
    if (nail && nail->knockCount < 3) {
        nail->knock();
        isHit = true;
    } else {
        isHit = false;
        // Only the wood sound is started here; a struck nail makes its own in Nail::knockCb when
        // the sinking step lands.
        invoke("knockFloorAudio", 0.2f);
    }

    eng::RaycastHit ground;
    if (!eng::Physics::raycast(gameCamera->screenPointToRay(eventData.position), ground)) return;
    hammerPos = {ground.point.x, ground.point.y, hammerPos.z};
    hammer->setPosition(hammerPos);
    hammer->knock();
    // playEffect takes no arguments: it reads isHit and hammerPos when it runs, so both must be
    // set by then.
    invoke("playEffect", 0.2f);
}

void KnockNailControl::knockFloorAudio() {
    // The upper bound is exclusive, so the draw is 0 or 1 and picks between the two sounds.
    AudioManager::playEffect(Util::getRandomInt(0, 2) == 0 ? "HammerWoodHit_1" : "HammerWoodHit_2",
                             AudioManager::varied(kKnockPitchSpread, 1.0f, kKnockGainSpread));
}

void KnockNailControl::playEffect() { EffectLayer::play(isHit ? EffectType::kSpark : EffectType::kSmoke, hammerPos); }

void KnockNailControl::addScore() {
    // points runs on across boards, whereas NailManager's own count restarts with each one.
    ++points;
    TalkingHandle::onEvent({gameName, "点击次数:" + std::to_string(points)});
    score->setText(std::to_string(points));
}

void KnockNailControl::allOver() {
    ++passCount;
    btnVideo->setActive(true);
    // With boardsPerVideo at 3, boards 3, 6 and 9 show the video mark and boards 1, 2 and 4 do
    // not. The value is a divisor and must not be zero.
    videoIcon->setActive(passCount >= 1 && passCount % boardsPerVideo == 0);
}

void KnockNailControl::timeOutCb() {
    eng::Log::info("timeOut+++++++");
    // Idle time offers a new board without counting a finished one; the video mark is left as it
    // was.
    btnVideo->setActive(true);
}

void KnockNailControl::onBtnVideo() {
    if (videoIcon->activeSelf()) {
        // A second press while a request is open must not start another one.
        if (videoGate.pending()) return;
        TalkingHandle::onEvent({gameName, "Continue", "观看视频"});
        auto me = self<KnockNailControl>();
        // The button is hidden inside the callback, so until that runs it stays up, onClick keeps
        // refusing blows and the board is not replaced.
        videoGate.request(me, {.show = [me] {
                              me->btnVideo->setActive(false);
                              me->cameraMoveStart();
                              TalkingHandle::onEvent({me->gameName, "Continue", "观看视频完成"});
                          }});
        return;
    }
    btnVideo->setActive(false);
    cameraMoveStart();
    TalkingHandle::onEvent({gameName, "Continue", "无视频"});
}

void KnockNailControl::cameraMoveStart() {
    // The slide advances this copy and writes it back each frame, so y and z stay as they were at
    // the start.
    cameraPos = mainCamera->transform().position();
    curMove = MoveType::One;
    gameCamera->object().setActive(false);
}

void KnockNailControl::update() {
    if (curMove == MoveType::One) moveOne();
    // Tested after moveOne on purpose of order: when that switches to Two, the first step back
    // happens in the same frame. From x = 0 at speed 0.5, the way out takes 20 frames and the
    // whole slide 39. A speed of zero or less would never finish.
    if (curMove == MoveType::Two) moveTwo();
}

void KnockNailControl::moveOne() {
    cameraPos.x = std::min(cameraPos.x + speed, kSlideEdge);
    mainCamera->transform().setPosition(cameraPos);
    if (cameraPos.x >= kSlideEdge) {
        // The jump and the board swap happen in one call, at the far end of the slide, so the old
        // nails go while the camera is away from them.
        cameraPos.x = -kSlideEdge;
        mainCamera->transform().setPosition(cameraPos);
        curMove = MoveType::Two;
        // Clearing must come first: init adds to the nails already there, and removeAllNail would
        // destroy the new ones too.
        nailManager->removeAllNail();
        nailManager->init(getRandomList());
    }
}

void KnockNailControl::moveTwo() {
    // The clamp makes the camera stop at exactly 0 whatever the speed, so steps do not add up to a
    // drift over many boards.
    cameraPos.x = std::min(cameraPos.x + speed, 0.0f);
    mainCamera->transform().setPosition(cameraPos);
    if (cameraPos.x >= 0) {
        // Both are undone together: onClick needs the game camera's ray again as soon as curMove
        // lets presses through.
        gameCamera->object().setActive(true);
        curMove = MoveType::None;
    }
}

void KnockNailControl::createTorusView() {
    eng::Log::info("生成ui：" + std::to_string(hammerInfoList.size()));
    auto me = self<KnockNailControl>();
    // Entry i must become child i of the parent, since lockIcon finds it by that index; this is
    // why the parent has to start empty.
    for (int i = 0; i < static_cast<int>(hammerInfoList.size()); ++i) {
        const HammerInfo& info = hammerInfoList[i];
        auto entry = engine().instantiate(hammer2DPrefab, hammer2DParent);
        entry->getComponent<eng::Image>()->setSprite(info.hammer2D);
        entry->getComponent<eng::Button>()->onClick.addListener([me, i] {
            if (!me) return;
            AudioManager::playEffect("Bubble", 1.0f, {});
            me->onChangeHammer(i);
        });
        // The same test as the picker's locked callback, so the icon shown agrees with what a
        // press will do.
        if (auto lock = lockIcon(i)) lock->setActive(info.isAdvert && storage::SimpleStorage::loadBool(lockKey(info)));
    }
}

void KnockNailControl::onChangeHammer(int index) { hammerPicker.choose(index); }

eng::Ref<eng::SceneObject> KnockNailControl::lockIcon(int index) const {
    auto entry = hammer2DParent->transform().child(index);
    // A missing entry or one without children gives an empty reference, which callers check before
    // use.
    if (!entry || entry->transform().childCount() == 0) return {};
    return entry->transform().child(0);
}

void KnockNailControl::showHammer(int index) {
    TalkingHandle::onEvent({gameName, "切换皮肤", "索引:" + std::to_string(index)});
    for (int i = 0; i < static_cast<int>(hammerInfoList.size()); ++i) {
        const auto& go = hammerInfoList[i].hammer3D;
        if (i == index) {
            // Later blows go to this component, so it has to change along with the visible object.
            // An index outside the list would hide every skin and leave hammer on the previous
            // one.
            hammer = go->getComponent<::Hammer>();
            go->setActive(true);
            // The skins are separate scene objects; without this the new one would appear where it
            // was last left instead of where the old one stands.
            hammer->setPosition(hammerPos);
        } else {
            go->setActive(false);
        }
    }
}

void KnockNailControl::onBtnReturn() { leave(ReturnTo::ChooserInPlace, "Bubble"); }
