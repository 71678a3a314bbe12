// The squeeze ball: pressing a pop-it's bubbles, turning it over, the video button and the skin pickers.
#include "games/squeeze_ball/point_sphere_control.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "games/squeeze_ball/manifest.h"
#include "services/audio_manager.h"
#include "services/talking_handle.h"
#include "services/vibrate.h"
#include "shell/player_save.h"
#include "storage/pul_center.h"

namespace {

// Runs a scene where the player presses a model's bubbles, turns the model over once a side is
// full and presses them back from behind. Pointer events become camera rays, and the animator
// integer of the bubble that is hit records which way it is pressed. A full side shows btnVideo,
// whose press starts a turn at once or after a video; update() then spins the object while
// isCanClickSphere holds presses off. The pickers swap model and colour, with unlocked models and
// remaining colour taps kept in storage. start() loads the unlocked list and the animator
// parameter id before anything uses them.
constexpr const char* kSphereType = "sphere_type";
constexpr const char* kFrontCollider = "Sphere01_01";
constexpr const char* kBackCollider = "Sphere01_05";
constexpr const char* kColorKeyword = "_ISRAINBOW_OFF";
constexpr const char* kColorProperty = "_NoRainBowColor";
// The model lies with its front along local +y; this turns that face to the camera.
const eng::Vec3 kModelEuler{-90, 0, 0};
// Degrees per frame. It divides 180 evenly, so a turn takes 20 frames, and the stop tests in
// update() depend on its size: with -11 the way back to the front would pass from 4 to 353
// degrees, miss the window there and spin on.
constexpr float kTurnStep = -9.0f;

// A missing sprite gives an empty name, which changeShowTorus() takes as "no initial colour".
std::string spriteName(const std::shared_ptr<eng::Sprite>& s) { return s ? s->name : std::string(); }

std::string formatPosition(eng::Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", p.x, p.y);
    return buf;
}

// The world radius of a bubble's front collider; 0 when it has none.
float bubbleRadius(const eng::SceneObject& bubble) {
    // The front collider is measured for presses from behind too, so a bubble has the same pitch
    // on both sides. A result of 0 makes popPitch() fall back to 1.
    auto collider = bubble.transform().find(kFrontCollider);
    if (!collider) return 0;
    auto sphere = collider->getComponent<eng::SphereCollider>();
    if (!sphere) return 0;
    eng::Vec3 scale = collider->transform().lossyScale();
    // The largest axis counts, with its sign dropped for mirrored models: radius 0.5 under scale
    // (0.2, 0.3, -0.4) gives 0.2.
    return sphere->radius() * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

void applyColor(eng::Material& m, const eng::Color& c) {
    m.disableKeyword(kColorKeyword);
    m.setColor(kColorProperty, c);
}

// Adds a model to the stored list, read afresh: a video answered after the scene was left and
// loaded again must not be overwritten by the list the new scene read at its start.
void storeUnlockedModel(const std::string& name) {
    auto list = PulCenter::getStringArray(squeeze_ball::kTorusListKey);
    if (PulCenter::checkStringInList(list, name)) return;
    // An empty result from insertString leaves the stored list as it was.
    if (auto longer = PulCenter::insertString(list, name))
        PulCenter::setStringArray(squeeze_ball::kTorusListKey, *longer);
}

}  // namespace

void PointSphereControl::awake() {
    init();
    TalkingHandle::onEvent({gameName, "进入游戏"});
    auto me = self<PointSphereControl>();
    // One handler serves both notifications; mouseClick() tells a press from a drag by the event's
    // dragging flag. The reference is tested on every call because the layer keeps the handler and
    // may notify after this controller is gone.
    auto onPointer = [me](const eng::PointerEventData& e) {
        if (me) me->mouseClick(e);
    };
    clickLayer->addMoveEvent(onPointer);
    clickLayer->addDownEvent(onPointer);
}

// The order matters: the model picker reads the list that initGame() loads, and changeShowColor()
// needs the model that changeShowTorus() puts up. The last call repeats the model's initial colour
// if one was found, and otherwise applies the colour currColorIndex already held.
void PointSphereControl::start() {
    initGame();
    createTorusView();
    createColorView();
    changeShowTorus(currIndex);
    changeShowColor(currColorIndex);
}

void PointSphereControl::initGame() {
    btnVideo->setActive(false);
    isSphereClick = eng::Animator::parameterId(kSphereType);
    torusOpenList = PulCenter::getStringArray(squeeze_ball::kTorusListKey);
    if (!PulCenter::checkStringInList(torusOpenList, torusInfoList.at(0).torus3DGo.name()))
        unlockTorus(torusInfoList.at(currIndex).torus3DGo.name());
}

void PointSphereControl::unlockTorus(const std::string& name) {
    storeUnlockedModel(name);
    player_save::now();
    // Reads the list back so that the member matches storage, including names that
    // storeUnlockedModel() found there already.
    torusOpenList = PulCenter::getStringArray(squeeze_ball::kTorusListKey);
}

eng::Ref<eng::SceneObject> PointSphereControl::entryFirstChild(const eng::Ref<eng::SceneObject>& view, int i) const {
    // Entries are found by child position, so a picker's parent must hold nothing ahead of its
    // entries, and they must stay in list order.
    auto entry = view->transform().child(i);
    if (!entry || entry->transform().childCount() == 0) return {};
    return entry->transform().child(0);
}

void PointSphereControl::createTorusView() {
    auto me = self<PointSphereControl>();
    std::vector<std::string> names;
    // The callbacks get their own copy of the names. The keep callback uses nothing else, so it
    // can store a reward without touching the controller.
    for (const auto& info : torusInfoList) names.push_back(info.torus3DGo.name());
    torusPicker.bind(*this,
                     {.locked =
                          [me, names](int i) {
                              return me->torusInfoList.at(size_t(i)).isAdvert &&
                                     !PulCenter::checkStringInList(me->torusOpenList, names.at(size_t(i)));
                          },
                      .keep = [names](int i) { storeUnlockedModel(names.at(size_t(i))); },
                      .hideLock =
                          [me](int i) {
                              // The keep callback writes only to storage, so the member list is
                              // read again here before the lock goes.
                              me->torusOpenList = PulCenter::getStringArray(squeeze_ball::kTorusListKey);
                              if (auto lock = me->entryFirstChild(me->torusViewGo, i)) lock->setActive(false);
                          },
                      .show =
                          [me, names](int i) {
                              // This also lists a model without a video lock when it is first
                              // shown through the picker, so such a model stays open if isAdvert
                              // is set for it later.
                              if (!PulCenter::checkStringInList(me->torusOpenList, names.at(size_t(i))))
                                  me->unlockTorus(names.at(size_t(i)));
                              me->changeShowTorus(i);
                          }},
                     VideoSkinPicker::Reveal::AtOnce);
    for (int i = 0; i < static_cast<int>(torusInfoList.size()); ++i) {
        const auto& info = torusInfoList[i];
        auto entry = engine().instantiate(torusShowGo, torusViewGo);
        entry->transform().setLocalScale({1.5f, 1.5f, 1.5f});
        eng::RectTransform::require(*entry).setAnchoredPosition3D({0, 0, 0});
        entry->getComponent<eng::Image>()->setSprite(info.torus2DGo);
        entry->getComponent<eng::Button>()->onClick.addListener([me, i] {
            me->playAudioClickBtn();
            me->changeModel(i);
        });
        if (auto lock = entryFirstChild(torusViewGo, i))
            lock->setActive(info.isAdvert && !PulCenter::checkStringInList(torusOpenList, info.torus3DGo.name()));
    }
}

void PointSphereControl::createColorView() {
    auto me = self<PointSphereControl>();
    for (int i = 0; i < static_cast<int>(colorInfos.size()); ++i) {
        const auto& info = colorInfos[i];
        auto entry = engine().instantiate(colorShowGo, colorViewGo);
        entry->transform().setLocalScale({1, 1, 1});
        eng::RectTransform::require(*entry).setAnchoredPosition3D({0, 0, 0});
        entry->getComponent<eng::Image>()->setSprite(info.color2DGo);
        entry->getComponent<eng::Button>()->onClick.addListener([me, i] {
            me->playAudioClickBtn();
            me->changeColor(i);
        });
        auto badge = entryFirstChild(colorViewGo, i);
        if (!info.isAdvert) {
            if (badge) badge->setActive(false);
            continue;
        }
        // On the first visit this also writes the colour's full advertCount to the preferences. A
        // result of 0 means the colour is already unlocked and needs no badge.
        int n = getColorAdvertCount(i);
        if (n != 0) {
            if (badge) badge->setActive(true);
            setBadgeText(i, n);
        } else if (badge) {
            badge->setActive(false);
        }
    }
}

void PointSphereControl::setBadgeText(int selectIndex, int remaining) {
    auto badge = entryFirstChild(colorViewGo, selectIndex);
    // Entries without a badge, or with a badge that has no child for the text, are left alone.
    // With advertCount 3 and two taps to go the text reads "2/3".
    if (!badge || badge->transform().childCount() == 0) return;
    if (auto text = badge->transform().child(0)->getComponent<eng::Text>())
        text->setText(std::to_string(remaining) + "/" + std::to_string(colorInfos[selectIndex].advertCount));
}

void PointSphereControl::changeShowTorus(int selectIndex) {
    currIndex = selectIndex;
    if (currTorusGo) currTorusGo->setActive(false);
    // Undoes any turn-over first. With this object unrotated, the world angles set on a new model
    // below equal the local angles set on a pooled one.
    transform().setEulerAngles({0, 0, 0});
    TalkingHandle::onEvent({gameName, "切换皮肤", "索引:" + std::to_string(selectIndex)});

    const TorusInfo& info = torusInfoList.at(selectIndex);
    // The index is part of the key, so the same model listed twice gets two separate instances.
    std::string key = info.torus3DGo.name() + "_" + std::to_string(selectIndex);
    // A pooled reference can be empty when its object is gone; the model is then instantiated
    // again and the entry replaced.
    auto pooled = torusPoolDic.find(key);
    if (pooled != torusPoolDic.end() && pooled->second) {
        currTorusGo = pooled->second;
        currTorusGo->transform().setLocalEulerAngles(kModelEuler);
        currTorusGo->setActive(true);
        // A pooled model keeps the bubbles pressed in when it was last shown, so they are put back
        // before the count restarts at 0.
        refreshSphereAnitor();
    } else {
        currTorusGo = engine().instantiate(info.torus3DGo, objectRef());
        currTorusGo->transform().setEulerAngles(kModelEuler);
        torusPoolDic[key] = currTorusGo;
    }

    std::string initColor = spriteName(info.initColor2DGo);
    for (int i = 0; i < static_cast<int>(colorInfos.size()); ++i) {
        // The first colour with the matching picture name wins. Without a match currColorIndex
        // stays, and this method applies no colour.
        if (!initColor.empty() && spriteName(colorInfos[i].color2DGo) == initColor) {
            changeShowColor(i);
            break;
        }
    }

    // Each direct child of the model counts as one bubble. A child that cannot be pressed would
    // keep the side from ever becoming full.
    maxSphereCount = currTorusGo->transform().childCount();
    currSphereCount = 0;
    isCanClickSphere = true;
    isReverseSide = false;
}

void PointSphereControl::changeShowColor(int clickIndex) {
    currColorIndex = clickIndex;
    const eng::Color& color = colorInfos.at(clickIndex).color;
    applyColor(currTorusGo->getComponent<eng::MeshRenderer>()->material(), color);
    for (eng::SceneObject* bubble : currTorusGo->transform().children()) {
        // A bubble's first child must be its dome with a mesh renderer, so the child order inside
        // the model matters. Only a missing shared material is tolerated.
        auto dome = bubble->transform().child(0);
        if (auto shared = dome->getComponent<eng::MeshRenderer>()->sharedMaterial()) applyColor(*shared, color);
    }
}

void PointSphereControl::refreshSphereAnitor() {
    for (eng::SceneObject* bubble : currTorusGo->transform().children())
        bubble->getComponent<eng::Animator>()->setInteger(isSphereClick, static_cast<int>(SPHERE_TYPE::NORMAL));
}

void PointSphereControl::mouseClick(const eng::PointerEventData& eventData) {
    eng::Log::info(formatPosition(eventData.position));
    // A press starts at its own point; a drag goes on from the last point this press reached.
    const eng::Vec2 to = eventData.position;
    // Kept per pointer id, so two fingers dragging at once do not join their points into one
    // segment.
    eng::Vec2& last = lastPointer_[eventData.pointerId];
    const eng::Vec2 from = eventData.dragging ? last : to;
    // Stored even while presses are off. A finger dragged through a turn-over then goes on from
    // its latest point instead of sweeping everything it crossed meanwhile.
    last = to;
    if (!isCanClickSphere) return;
    // Rays a small part of a bubble apart, so a flick crossing a row in one frame presses all of it.
    // The segment's start was pressed by the event before.
    const float length = glm::length(to - from);
    // On a screen 960 pixels wide the step is 10, so a 35 pixel drag casts 4 rays, 8.75 pixels
    // apart, the last exactly at the new point. A tap has length 0 and still gets one ray.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / sweepStep())));
    eng::Ref<eng::SceneObject> lastHit;
    for (int k = 1; k <= steps && isCanClickSphere; ++k)
        pressAt(from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps)), lastHit);
}

// The floor of 2 pixels takes over on screens narrower than 192 and keeps the divisor in
// mouseClick() above zero.
float PointSphereControl::sweepStep() const { return std::max(2.0f, engine().screenSize().x / 96.0f); }

void PointSphereControl::pressAt(eng::Vec2 screen, eng::Ref<eng::SceneObject>& lastHit) {
    eng::RaycastHit hit;
    // A miss leaves lastHit unchanged, so a sweep that crosses a gap and meets the same collider
    // again does not handle it twice.
    if (!eng::Physics::raycast(mainCamera->screenPointToRay(screen), hit)) return;
    // One log line per collider crossed, not one per ray.
    if (hit.object == lastHit) return;
    lastHit = hit.object;
    const std::string& name = hit.object->name();
    eng::Log::info(name);
    eng::Ref<eng::Animator> anitor;
    // The colliders sit one level below the bubble, and the animator is on the bubble itself.
    if (auto bubble = hit.object->transform().parentRef()) anitor = bubble->getComponent<eng::Animator>();
    if (!isReverseSide && name == kFrontCollider)
        clickSphere(anitor, false);
    else if (isReverseSide && name == kBackCollider)
        clickSphere(anitor, true);
}

// The animator's integer is the only record of a pressed bubble. The front takes it from 0 to 1
// and the back from 1 to 0; any other value means the press was already counted, so repeated rays
// and second fingers add nothing.
void PointSphereControl::clickSphere(const eng::Ref<eng::Animator>& anitor, bool isReverse) {
    int needed = static_cast<int>(isReverse ? SPHERE_TYPE::POSITIVE : SPHERE_TYPE::NORMAL);
    if (anitor->getInteger(isSphereClick) != needed) return;
    playAudioClickSphere(bubbleRadius(anitor->object()));
    playVibrate();
    anitor->setInteger(isSphereClick, static_cast<int>(isReverse ? SPHERE_TYPE::NORMAL : SPHERE_TYPE::POSITIVE));
    // With the default 2 free turns, the first full side leaves 2 and the second 1, both free. The
    // third finds 0, so the icon appears and the button asks for a video.
    if (++currSphereCount >= maxSphereCount) {
        btnVideo->setActive(true);
        if (btnVideo->transform().childCount() > 0) btnVideo->transform().child(0)->setActive(needTurnOutCount == 0);
        videoType = needTurnOutCount == 0 ? VIDEO_TYPE::IS_SHOW_VIDEO_BUTTON : VIDEO_TYPE::NORMAL;
    }
}

void PointSphereControl::onBtnVideo() {
    if (videoType == VIDEO_TYPE::IS_SHOW_VIDEO_BUTTON) {
        auto me = self<PointSphereControl>();
        if (!videoGate.request(me, {.show = [me] {
                                   // The answer comes later, so the side is checked again: if the
                                   // count has been reset meanwhile, nothing turns.
                                   if (me->currSphereCount >= me->maxSphereCount) {
                                       // Must come before changeRotate(), which uses up a turn
                                       // only in the NORMAL state. The turn made here therefore
                                       // counts: 3 becomes 2, leaving two free presses before the
                                       // next video.
                                       me->videoType = VIDEO_TYPE::NORMAL;
                                       me->btnVideo->setActive(false);
                                       me->isCanClickSphere = false;
                                       me->needTurnOutCount = me->turnOutCountAfterVideo;
                                       me->changeRotate();
                                   }
                                   TalkingHandle::onEvent({me->gameName, "Continue", "观看视频完成"});
                               }}))
            return;
        TalkingHandle::onEvent({gameName, "Continue", "观看视频"});
    } else {
        videoType = VIDEO_TYPE::NORMAL;
        btnVideo->setActive(false);
        changeRotate();
        TalkingHandle::onEvent({gameName, "Continue", "无视频"});
    }
}

void PointSphereControl::changeRotate() {
    isChangeRotate = true;
    isCanClickSphere = false;
    // Every bubble is now pressed towards the other side, so the count starts again from 0 against
    // the same maxSphereCount.
    currSphereCount = 0;
    isReverseSide = !isReverseSide;
    if (videoType == VIDEO_TYPE::NORMAL) --needTurnOutCount;
}

void PointSphereControl::update() {
    if (!isChangeRotate) return;
    transform().rotate(eng::Vec3(0, kTurnStep, 0), eng::Space::Self);
    // The tests need y in the range 0 to 360. Turning to the back, the first step gives 351 and
    // the values fall to 180. Turning to the front, they fall from 171 to about 0, where rounding
    // may also give just under 360, hence the two-sided window.
    float y = transform().eulerAngles().y;
    bool done = false;
    if (isReverseSide) {
        if (y <= 180.0f) {
            // Snapping to the exact angle keeps rounding errors from adding up over many turns.
            transform().setEulerAngles({0, 180, 0});
            done = true;
        }
    } else if (y <= 0.5f || y >= 355.0f) {
        transform().setEulerAngles({0, 360, 0});
        done = true;
    }
    if (done) {
        isCanClickSphere = true;
        isChangeRotate = false;
    }
}

void PointSphereControl::onBtnReturn() {
    playAudioClickBtn();
    leave(ReturnTo::ChooserInPlace, "");
}

float PointSphereControl::popPitch(float radius) const {
    if (radius <= 0 || popReferenceRadius <= 0) return 1.0f;
    // With the reference 0.27, a radius of 0.18 gives 1.5^1.5, about 1.84. Half the reference
    // would give 2.83 and is held at 2; twice the reference would give 0.35 and is raised to 0.5.
    return std::clamp(std::pow(popReferenceRadius / radius, 1.5f), 0.5f, 2.0f);
}

void PointSphereControl::playAudioClickSphere(float radius) {
    AudioManager::playEffect("Pop", AudioManager::varied(popPitchSpread, popPitch(radius)));
}
void PointSphereControl::playAudioClickBtn() { AudioManager::playEffect("Bubble"); }
void PointSphereControl::playVibrate() { Vibrate::play(10); }

void PointSphereControl::onChangeTorus(int index) { changeModel(index); }

void PointSphereControl::changeModel(int selectIndex) {
    // A switch is refused while the button is up because changeShowTorus() does not hide it: the
    // button would stay over a model with no bubble pressed.
    if ((currTorusGo && selectIndex == currIndex) || btnVideo->activeSelf()) return;
    torusPicker.choose(selectIndex);
}

std::string PointSphereControl::getColorPrefsName(int selectIndex) const {
    // The key follows the picture, not the position, so colours can be reordered without losing
    // progress, but renaming a picture starts its count afresh.
    return spriteName(colorInfos.at(selectIndex).color2DGo) + squeeze_ball::kColorTimeSuffix;
}

int PointSphereControl::getColorAdvertCount(int selectIndex) {
    auto& prefs = engine().prefs();
    std::string key = getColorPrefsName(selectIndex);
    if (prefs.hasKey(key)) return prefs.getInt(key);
    prefs.setInt(key, colorInfos[selectIndex].advertCount);
    return colorInfos[selectIndex].advertCount;
}

void PointSphereControl::changeColor(int selectIndex) {
    // A tap on the colour already shown does not count towards unlocking it, even when it is
    // locked and came up as a model's initial colour.
    if (selectIndex == currColorIndex) return;
    const ColorInfo& info = colorInfos.at(selectIndex);
    if (info.isAdvert) {
        int n = getColorAdvertCount(selectIndex);
        if (n > 0) {
            engine().prefs().setInt(getColorPrefsName(selectIndex), n - 1);
            // A counted tap is earned: it must survive the app being killed in the scene.
            player_save::now();
            // With advertCount 3, the first two taps store 2 and 1 and only update the badge. The
            // third stores 0, hides the badge and goes on to apply the colour; later taps find 0
            // and apply it directly.
            if (n != 1) {
                setBadgeText(selectIndex, n - 1);
                return;
            }
            if (auto badge = entryFirstChild(colorViewGo, selectIndex)) badge->setActive(false);
        }
    }
    changeShowColor(selectIndex);
}
