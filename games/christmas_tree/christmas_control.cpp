// The Christmas tree's controller: set-up, pointer polling, the buttons and the video button.
#include "games/christmas_tree/christmas_control.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/collider2d.h"
#include "engine/ui/selectable.h"
#include "games/christmas_tree/christmas_item.h"
#include "games/christmas_tree/move_item.h"
#include "services/audio_manager.h"
#include "services/talking_handle.h"
#include "services/vibrate.h"
#include "shell/player_save.h"
#include "storage/pref_keys.h"
#include "storage/simple_storage.h"
#include "toolkit/btn_gray.h"
#include "toolkit/waiting_time.h"

namespace {

// Runs the tree scene by polling the pointer and handling its buttons. A press on a picker entry
// hides the entry and spawns an ornament, which ThumbManager holds while touchMove() drags it; the
// release rests it, sends it back or destroys it, and the entry returns. Locked entries go to the
// video picker instead. Once the idle timer shows the video button, blocked() turns away pointer
// and toggle handling until a video succeeds.
constexpr const char* kPiano = "ChristmasPiano";
constexpr const char* kRain = "Rain";
constexpr const char* kTreeName = "tree";
constexpr const char* kTrashName = "remove";
// The effects were authored for a 720-pixel-wide screen.
constexpr int kReferenceWidth = 720;

// A missing sprite yields an empty name rather than a null access, so ornaments without an icon
// would all get the same lock key.
std::string spriteName(const std::shared_ptr<eng::Sprite>& s) { return s ? s->name : std::string(); }

eng::Ref<BtnGray> grayOf(const eng::Ref<eng::SceneObject>& button) { return button->getComponent<BtnGray>(); }

void playPop() { AudioManager::playEffect("pop"); }

}  // namespace

void ChristmasControl::awake() {
    init();
    TalkingHandle::onEvent({gameName, "进入游戏"});
    AudioManager::playBgm(kPiano);
    auto me = self<ChristmasControl>();
    // Worked out once and copied into the callbacks, so that keys[i] belongs to decorationList[i];
    // the list must not be reordered after this point.
    std::vector<std::string> keys;
    for (int i = 0; i < static_cast<int>(decorationList.size()); ++i) keys.push_back(decorationKey(i));
    // An unlocked ornament only opens; the player drags it out next.
    decorationPicker.bind(*this,
                          {.locked =
                               [me, keys](int i) {
                                   return me->decorationList.at(size_t(i)).isAdvert &&
                                          storage::SimpleStorage::loadBool(keys.at(size_t(i)));
                               },
                           .keep = [keys](int i) { player_save::setBool(keys.at(size_t(i)), false); },
                           .hideLock =
                               [me](int i) {
                                   if (auto e = me->entry(i)) e->getComponent<ChristmasItem>()->unlock();
                               },
                           .show = [](int) {}},
                          VideoSkinPicker::Reveal::Never);
    createTorusView();
    thumbManager = object().getComponent<ThumbManager>();
    onClickEvent();

    // Whole multiples of the reference width (1 up to twice it, and so on). A screen narrower than
    // the reference keeps the authored size: a factor of 0 would leave the effects invisible.
    const int multiple = static_cast<int>(engine().screenSize().x) / kReferenceWidth;
    // The integer division drops fractions: a width of 1080 gives 1, 1440 gives 2, and 640 gives
    // 0, which is raised to 1.
    const float factor = static_cast<float>(std::max(multiple, 1));
    for (const auto* list : {&snowEffect, &rainEffect})
        for (const auto& o : *list) o->transform().setLocalScale(o->transform().localScale() * factor);

    object().getComponent<WaitingTime>()->addOutEvent([me] {
        if (me) me->showVideoBtn();
    });
}

std::string ChristmasControl::decorationKey(int index) const {
    return storage::PrefKeys::skinKey(christmas_tree::manifest.keyPrefix,
                                      spriteName(decorationList.at(index).before2D));
}

void ChristmasControl::createTorusView() {
    eng::Log::info("生成ui：" + std::to_string(decorationList.size()));
    // Entries are created in list order under a parent that holds nothing else, which is what lets
    // entry(i) find ornament i as child i.
    for (int i = 0; i < static_cast<int>(decorationList.size()); ++i) {
        const DecorationInfo& info = decorationList[i];
        auto clone = engine().instantiate(decoration2DPrefab, decoration2DParent);
        // The stored bool means "still locked": unlocking writes false. An ornament not marked
        // isAdvert is free whatever is stored. touchStart() and the picker's locked callback make
        // the same test, so change all three together.
        const bool locked = info.isAdvert && storage::SimpleStorage::loadBool(decorationKey(i));
        clone->getComponent<ChristmasItem>()->init(info.before2D, locked, i);
        clone->transform().setLocalScale({1, 1, 1});
    }
}

void ChristmasControl::onClickEvent() {
    auto me = self<ChristmasControl>();
    auto bind = [](const eng::Ref<eng::SceneObject>& button, std::function<void()> fn) {
        button->getComponent<eng::Button>()->onClick.addListener(std::move(fn));
    };
    bind(btnReset, [me] { me->onBtnReset(); });
    bind(btnAudio, [me] { me->onBtnAudio(); });
    bind(btnSnow, [me] { me->onBtnSnow(); });
    bind(btnRain, [me] { me->onBtnRain(); });
}

// The button's own active state is the flag, so showing or hiding it is all it takes to block or
// release the toy.
bool ChristmasControl::blocked() const { return btnVideo->activeSelf(); }

eng::Vec2 ChristmasControl::pointer() const { return engine().input().pointerPosition(); }

eng::Ref<eng::SceneObject> ChristmasControl::entry(int index) const {
    return decoration2DParent->transform().child(index);
}

std::vector<eng::Ref<eng::SceneObject>> ChristmasControl::checkColliders(eng::Vec2 clickPos) const {
    std::vector<eng::Ref<eng::SceneObject>> out;
    for (const auto& c : eng::Physics2D::overlapPointAll(clickPos)) out.push_back(c->objectRef());
    return out;
}

eng::Ref<eng::SceneObject> ChristmasControl::createMoveItem(int index) {
    const DecorationInfo& info = decorationList.at(index);
    auto clone = engine().instantiate(moveItemPrefab, moveItemParent);
    clone->getComponent<MoveItem>()->init(info.after2D, info.afterScale, index);
    return clone;
}

void ChristmasControl::update() {
    const eng::Input& input = engine().input();
    // The frame of a release does not count as held: the ornament stays where the last drag put it.
    if (input.pointerHeld() && !input.pointerReleased()) touchMove();
    if (input.pointerPressed()) touchStart();
    if (input.pointerReleased()) touchEnd();
}

void ChristmasControl::touchStart() {
    if (blocked()) return;
    // The first entry or ornament found ends the search, so a press acts on the topmost one;
    // colliders that carry neither, such as the tree, are passed over.
    for (const auto& o : checkColliders(pointer())) {
        if (auto item = o->getComponent<ChristmasItem>()) {
            // A press that caught the strip coasting only stops it.
            if (scrollRect->pressStoppedMovement()) return;
            const int index = item->index;
            TalkingHandle::onEvent({gameName, "使用道具", "索引:" + std::to_string(index)});
            if (decorationList.at(index).isAdvert && storage::SimpleStorage::loadBool(decorationKey(index))) {
                unlockDecoration(index);
                return;
            }
            item->hide();
            auto ornament = createMoveItem(index);
            thumbManager->catchItem(ornament);
            // Off for the length of the drag, so that the strip does not scroll along with the
            // ornament; touchEnd() turns it on again.
            scrollRect->setEnabled(false);
            ornament->getComponent<MoveItem>()->startMove();
            return;
        }
        if (auto ornament = o->getComponent<MoveItem>()) {
            ornament->startMove();
            thumbManager->catchItem(o);
            scrollRect->setEnabled(false);
            return;
        }
    }
}

void ChristmasControl::touchMove() {
    if (blocked()) return;
    auto held = thumbManager->getTarget();
    if (!held) return;
    if (auto ornament = held->getComponent<MoveItem>()) ornament->setPosition(pointer());
}

void ChristmasControl::touchEnd() {
    if (blocked()) return;
    // Comes before the check for a held ornament, so the strip is on again even after a release
    // that drops nothing.
    scrollRect->setEnabled(true);
    bool overTree = false, overTrash = false;
    // Goes through every collider rather than stopping at the first, since the dragged ornament
    // itself can lie on top of the tree or the trash under the pointer.
    for (const auto& o : checkColliders(pointer())) {
        eng::Log::info("objname:" + o->name());
        overTree = overTree || o->name() == kTreeName;
        overTrash = overTrash || o->name() == kTrashName;
    }
    auto held = thumbManager->getTarget();
    auto ornament = held ? held->getComponent<MoveItem>() : eng::Ref<MoveItem>();
    if (!ornament) return;
    Vibrate::play(10);
    // Dropped anywhere but the trash, or in the trash: either way its picker entry comes back, so
    // an ornament thrown away fresh from the picker can be taken out again.
    if (auto e = entry(ornament->index)) e->getComponent<ChristmasItem>()->show();
    // The trash is tested first, so it wins where it overlaps the tree.
    if (overTrash) {
        AudioManager::playEffect("Trash");
        ornament->remove();
    } else {
        // Ornament after ornament: no two drops quite alike.
        AudioManager::playEffect("Tap", AudioManager::varied(0.04f, 1.0f, 0.1f));
        ornament->stopMove(overTree);
    }
    // Needed after every drop: catchItem() ignores a new ornament while another is still held.
    thumbManager->remove();
}

void ChristmasControl::unlockDecoration(int index) { decorationPicker.unlock(index); }

void ChristmasControl::switchEffect(const std::vector<eng::Ref<eng::SceneObject>>& effect, bool bo) {
    for (const auto& o : effect) o->setActive(bo);
}

void ChristmasControl::onBtnReset() {
    if (blocked()) return;
    playPop();
    // The list is taken before anything is destroyed, so the loop does not depend on the parent's
    // changing children. Picker entries need no care here, as touchEnd() brings them back at each
    // drop.
    const std::vector<eng::SceneObject*> ornaments = moveItemParent->transform().children();
    for (eng::SceneObject* o : ornaments) eng::destroy(o->self());
}

void ChristmasControl::onBtnAudio() {
    if (blocked()) return;
    playPop();
    auto gray = grayOf(btnAudio);
    // Gray means paused here, so the toggle is flipped first and its new value picks the call.
    gray->setGray(!gray->isGray);
    if (gray->isGray)
        AudioManager::pauseBgm(kPiano);
    else
        AudioManager::unPauseBgm(kPiano);
}

void ChristmasControl::onBtnSnow() {
    if (blocked()) return;
    playPop();
    auto snow = grayOf(btnSnow);
    snow->setGray(!snow->isGray);
    if (!snow->isGray) {
        switchEffect(snowEffect, false);
        return;
    }
    switchEffect(snowEffect, true);
    // Snow and rain exclude each other. With rain on, pressing snow sets snow gray and shows it,
    // then clears rain's gray, hides its objects and pauses its sound; with rain off, this part
    // does nothing.
    auto rain = grayOf(btnRain);
    if (rain->isGray) {
        rain->setGray(false);
        switchEffect(rainEffect, false);
        // Rain off by way of snow silences it as the rain button's own off does.
        AudioManager::pauseBgm(kRain);
    }
}

void ChristmasControl::onBtnRain() {
    if (blocked()) return;
    playPop();
    auto rain = grayOf(btnRain);
    rain->setGray(!rain->isGray);
    if (!rain->isGray) {
        AudioManager::pauseBgm(kRain);
        switchEffect(rainEffect, false);
        return;
    }
    AudioManager::playBgm(kRain);
    switchEffect(rainEffect, true);
    // The mirror of the snow button's rule, except that snow has no sound of its own to pause.
    auto snow = grayOf(btnSnow);
    if (snow->isGray) {
        snow->setGray(false);
        switchEffect(snowEffect, false);
    }
}

void ChristmasControl::showVideoBtn() {
    // Makes blocked() true from here on; the strip is switched off separately because it does not
    // ask blocked().
    btnVideo->setActive(true);
    scrollRect->setEnabled(false);
}

void ChristmasControl::onPlayVideo() {
    // Further taps while a request is pending are dropped, so neither the event nor the request is
    // doubled.
    if (videoGate.pending()) return;
    TalkingHandle::onEvent({gameName, "Continue", "观看视频"});
    auto me = self<ChristmasControl>();
    // Only the show callback is given, so the toy stays blocked until that callback runs.
    videoGate.request(me, {.show = [me] {
                          TalkingHandle::onEvent({me->gameName, "Continue", "观看视频完成"});
                          me->btnVideo->setActive(false);
                          me->scrollRect->setEnabled(true);
                      }});
}

void ChristmasControl::onBtnReturn() { leave(ReturnTo::Launcher, "Bubble"); }
