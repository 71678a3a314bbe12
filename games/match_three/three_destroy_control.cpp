// Levels, caption and cover, celebration, continue, help and return of the match-three scene.
#include "games/match_three/three_destroy_control.h"

#include <algorithm>
#include <any>

#include "engine/anim/tween.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/outline.h"
#include "games/match_three/click_item_controller.h"
#include "games/match_three/const_val.h"
#include "services/audio_manager.h"
#include "services/talking_handle.h"
#include "toolkit/queue_load.h"
#include "toolkit/util.h"

namespace {

// How far the bar placement looks for the floor under its marker.
constexpr float kFloorSearch = 100.0f;
constexpr float kDropHeight = 2.0f;
constexpr int kTriple = 3;

}  // namespace

void ThreeDestroyControl::awake() {
    TalkingHandle::onEvent({gameName, "进入游戏"});
    Queue::QueueLoad::create(objectRef());
    // A range with x above y ends the setup here, so no level starts; equal ends are allowed and
    // give a fixed number of triples.
    if (rangeCount.x > rangeCount.y) {
        eng::Log::error("数量配置有误，请检查");
        return;
    }
    init();
    rand.seed(static_cast<uint32_t>(engine().random().range(1, 1 << 30)));
    for (size_t i = 0; i < models.size(); ++i) items[static_cast<int>(i)] = models[i];
    auto me = self<ThreeDestroyControl>();
    clickItemManager->gridManager->subscribe([me] {
        if (me) me->checkMergeAll();
    });
    playMaskAni();
    updateGridPosition();
    btnVideo->setActive(false);
}

void ThreeDestroyControl::start() { updateGridPosition(); }

// A new screen size moves the marker or changes the view: the bar follows.
void ThreeDestroyControl::lateUpdate() {
    if (gridUI && placement() != placedFor) updateGridPosition();
}

// Marker position and screen size in one value, so lateUpdate can tell with a single comparison
// that either has changed.
eng::Vec4 ThreeDestroyControl::placement() const {
    eng::Vec3 s = gridUI->transform().position();
    eng::Vec2 screen = engine().screenSize();
    return {s.x, s.y, screen.x, screen.y};
}

float ThreeDestroyControl::draw() { return std::uniform_real_distribution<double>(0.0, 1.0)(rand); }

// Distance along the ray through screen point p to the object named Floor, passing over other
// hits. Without one the camera's height stands in, which fits a camera looking straight down at a
// floor at height 0.
float ThreeDestroyControl::getZ(const eng::Vec3& p) {
    auto hits = eng::Physics::raycastAll(mainCamera->screenPointToRay(p), kFloorSearch);
    for (const auto& hit : hits)
        if (hit.collider && hit.collider->object().name() == "Floor") return hit.distance;
    return mainCamera->transform().position().y;
}

void ThreeDestroyControl::updateGridPosition() {
    eng::Vec3 s = gridUI->transform().position();
    placedFor = placement();
    float depth = getZ(s);
    eng::Vec3 w = mainCamera->screenToWorldPoint({s.x, s.y, depth});
    auto& bar = clickItemManager->gridManager->transform();
    bar.setPosition({w.x, bar.position().y, w.z});
}

// Starts a level. The cover waits 0.1 s, turns opaque in 0.1 s and then fades out over 2 s; the
// items are queued from the moment it is opaque.
void ThreeDestroyControl::playMaskAni() {
    levelCaption->setText("LEVEL " + std::to_string(completeCount));
    auto image = mask;
    auto token = mask.aliveToken();
    auto get = [image] { return image ? image->alpha() : 0.0f; };
    auto set = [image](float a) {
        if (image) image->setAlpha(a);
    };
    auto me = self<ThreeDestroyControl>();
    auto cover = eng::tween::value(token, get, set, 1.0f, 0.1f);
    cover->setDelay(0.1f).onComplete([me] {
        if (me) me->createAllItem();
    });
    eng::Sequence seq;
    seq.append(cover);
    seq.append(eng::tween::value(token, get, set, 0.0f, 2.0f));
}

void ThreeDestroyControl::createAllItem() {
    std::vector<int> ids = getIds();
    eng::Log::info(std::to_string(ids.size()));
    // Counts triples, not items: four ids mean twelve clones and four merges to finish the level.
    mergeCount = static_cast<int>(ids.size());
    auto me = self<ThreeDestroyControl>();
    for (int id : ids)
        for (int k = 0; k < kTriple; ++k)
            Queue::QueueLoad::addQueue(
                [me](const std::vector<std::any>& args) {
                    if (me) me->createItem(std::any_cast<int>(args.at(0)));
                },
                {id});
}

std::vector<int> ThreeDestroyControl::getIds() {
    int n = Util::getRandomInt(static_cast<int>(rangeCount.x), static_cast<int>(rangeCount.y));
    const int kinds = static_cast<int>(models.size());
    std::vector<int> ids;
    // With more triples than models, every kind appears once before the random rest: 4 triples
    // from 3 models give 0, 1, 2 and one drawn kind. Otherwise all kinds are drawn and may repeat.
    if (n > kinds)
        for (int i = 0; i < kinds; ++i) ids.push_back(i);
    while (static_cast<int>(ids.size()) < n) {
        int id = Util::getRandomInt(0, kinds);
        eng::Log::info("id:" + std::to_string(id));
        ids.push_back(id);
    }
    return ids;
}

void ThreeDestroyControl::createItem(int ID) {
    auto clone = engine().instantiate(items.at(ID));
    auto controller = clone->addComponent<ClickItemController>();
    // merge() and autoSelect() compare this id, so clones of one model match each other.
    controller->data.id = std::to_string(ID);
    clone->addComponent<ClickItemView>();
    clone->addComponent<eng::OutlineHighlight>();
    clone->transform().setParent(itemParent, true);
    float r1 = draw();
    float r2 = draw();
    float r3 = draw();
    // Set after the parent, since these are coordinates under itemParent. With rangeX from -2 to
    // 2, a draw of 0.25 gives x = -1; the height lies between 2 and 3.
    clone->transform().setLocalPosition(
        {rangeX.x + (rangeX.y - rangeX.x) * r1, kDropHeight + r3, rangeZ.x + (rangeZ.y - rangeZ.x) * r2});
}

// Runs once for each triple, as its merge starts, and gets past the first line only for the
// level's last one.
void ThreeDestroyControl::checkMergeAll() {
    if (--mergeCount > 0) return;
    TalkingHandle::onEvent({gameName, "完成次数:" + std::to_string(completeCount)});
    // Comes after the event, which reports the level just finished, and before showBtnVideo, which
    // judges the coming one: finishing level 2 makes this 3, and the video mark shows.
    ++completeCount;
    AudioManager::playEffect("Game-Reward");
    for (auto& effect : effects)
        if (effect) effect->play();
    showBtnVideo();
}

void ThreeDestroyControl::showBtnVideo() {
    btnVideo->setActive(true);
    videoIcon->setActive(completeCount >= 1 && completeCount % levelsPerVideo == 0);
}

void ThreeDestroyControl::onClickVideo() {
    // The mark set by showBtnVideo decides: with it the next level waits for the video, without it
    // the level starts at once.
    if (videoIcon->activeSelf()) {
        if (continueGate.pending()) return;
        TalkingHandle::onEvent({gameName, "Continue", "播放视频"});
        auto me = self<ThreeDestroyControl>();
        continueGate.request(me, {.show = [me] {
                                 me->playMaskAni();
                                 me->btnVideo->setActive(false);
                                 TalkingHandle::onEvent({me->gameName, "Continue", "播放视频完成"});
                             }});
        return;
    }
    playMaskAni();
    btnVideo->setActive(false);
    TalkingHandle::onEvent({gameName, "Continue", "无视频"});
}

void ThreeDestroyControl::onHelp() {
    if (helpGate.pending()) return;
    TalkingHandle::onEvent({gameName, "点击提示", "观看视频"});
    AudioManager::playEffect("hint");
    auto me = self<ThreeDestroyControl>();
    helpGate.request(me, {.show = [me] {
                         TalkingHandle::onEvent({me->gameName, "点击提示", "观看视频完成"});
                         me->help();
                     }});
}

void ThreeDestroyControl::help() {
    auto& bar = *clickItemManager->gridManager;
    if (bar.checkIsHelp()) {
        autoSelect(0);
        return;
    }
    // Two different items cannot become a triple, so both go back. Their slots are free at once,
    // but the new picks wait for the flight, 1000 ms at a flySpeed of 1.
    bar.clearSelect();
    float speed = ConstVal::instance ? ConstVal::instance->flySpeed : 1.0f;
    autoSelect(static_cast<int>(speed * 1000));
}

void ThreeDestroyControl::autoSelect(int time) {
    auto me = self<ThreeDestroyControl>();
    engine().wait(
        time,
        [me] {
            auto bar = me->clickItemManager->gridManager;
            auto held = bar->getSelect();
            const size_t a = held.size();
            std::string wanted = a > 0 ? held[0]->data.id : std::string();
            std::vector<eng::Ref<ClickItemController>> picks;
            for (eng::SceneObject* child : me->itemParent->transform().children()) {
                // Only what is missing is picked: one held item needs two more, a full bar none.
                // The min keeps the unsigned subtraction from wrapping if more than three are
                // held.
                if (picks.size() >= kTriple - std::min<size_t>(a, kTriple)) break;
                if (child->destroying()) continue;
                auto item = child->getComponent<ClickItemController>();
                if (!item) continue;
                if (std::find(held.begin(), held.end(), item) != held.end()) continue;
                // With an empty bar the first free item sets the kind that the other two must
                // share.
                if (a == 0 && picks.empty()) {
                    picks.push_back(item);
                    wanted = item->data.id;
                } else if (item->data.id == wanted) {
                    picks.push_back(item);
                }
            }
            for (auto& item : picks) {
                auto grid = bar->getGrid();
                if (!grid) continue;
                // Lock and item are set before the next pass, or getGrid would hand out this slot
                // again.
                grid->isLock = true;
                grid->go = item->objectRef();
                item->select(grid->transform().position(), [bar] {
                    eng::Log::info("Check!!!");
                    // check() also counts picks still in flight, so several arrivals may find
                    // three; merge() ignores those that come while a triple is moving.
                    if (bar && bar->check() == 3) bar->merge();
                });
            }
        },
        me);
}

void ThreeDestroyControl::onBtnReturn() { leave(ReturnTo::Launcher, "tap-all"); }
