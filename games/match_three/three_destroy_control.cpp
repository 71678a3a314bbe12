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
    TalkingHandle::OnEvent({gameName, "进入游戏"});
    Queue::QueueLoad::Create(objectRef());
    if (RangeCount.x > RangeCount.y) {
        eng::Log::error("数量配置有误，请检查");
        return;
    }
    Init();
    rand.seed(static_cast<uint32_t>(eng::Engine::get().random().range(1, 1 << 30)));
    for (size_t i = 0; i < Models.size(); ++i) Items[static_cast<int>(i)] = Models[i];
    auto me = self<ThreeDestroyControl>();
    clickItemManager->gridManager->subscribe([me] {
        if (me) me->checkMergeAll();
    });
    playMaskAni();
    updateGridPosition();
    Btn_Video->setActive(false);
}

void ThreeDestroyControl::start() { updateGridPosition(); }

// A new screen size moves the marker or changes the view: the bar follows.
void ThreeDestroyControl::lateUpdate() {
    if (GridUI && placement() != placedFor) updateGridPosition();
}

eng::Vec4 ThreeDestroyControl::placement() const {
    eng::Vec3 s = GridUI->transform().position();
    eng::Vec2 screen = eng::Engine::get().screenSize();
    return {s.x, s.y, screen.x, screen.y};
}

float ThreeDestroyControl::draw() { return std::uniform_real_distribution<double>(0.0, 1.0)(rand); }

float ThreeDestroyControl::getZ(const eng::Vec3& p) {
    auto hits = eng::Physics::raycastAll(mainCamera->screenPointToRay(p), kFloorSearch);
    for (const auto& hit : hits)
        if (hit.collider && hit.collider->object().name() == "Floor") return hit.distance;
    return mainCamera->transform().position().y;
}

void ThreeDestroyControl::updateGridPosition() {
    eng::Vec3 s = GridUI->transform().position();
    placedFor = placement();
    float depth = getZ(s);
    eng::Vec3 w = mainCamera->screenToWorldPoint({s.x, s.y, depth});
    auto& bar = clickItemManager->gridManager->transform();
    bar.setPosition({w.x, bar.position().y, w.z});
}

void ThreeDestroyControl::playMaskAni() {
    Level->setText("LEVEL " + std::to_string(completeCount));
    auto mask = Mask;
    auto token = Mask.aliveToken();
    auto get = [mask] { return mask ? mask->alpha() : 0.0f; };
    auto set = [mask](float a) {
        if (mask) mask->setAlpha(a);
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
    std::vector<int> ids = GetIds();
    eng::Log::info(std::to_string(ids.size()));
    mergeCount = static_cast<int>(ids.size());
    auto me = self<ThreeDestroyControl>();
    for (int id : ids)
        for (int k = 0; k < kTriple; ++k)
            Queue::QueueLoad::AddQueue(
                [me](const std::vector<std::any>& args) {
                    if (me) me->createItem(std::any_cast<int>(args.at(0)));
                },
                {id});
}

std::vector<int> ThreeDestroyControl::GetIds() {
    int n = Util::GetRandomInt(static_cast<int>(RangeCount.x), static_cast<int>(RangeCount.y));
    const int models = static_cast<int>(Models.size());
    std::vector<int> ids;
    if (n > models)
        for (int i = 0; i < models; ++i) ids.push_back(i);
    while (static_cast<int>(ids.size()) < n) {
        int id = Util::GetRandomInt(0, models);
        eng::Log::info("id:" + std::to_string(id));
        ids.push_back(id);
    }
    return ids;
}

void ThreeDestroyControl::createItem(int ID) {
    auto clone = eng::Engine::get().instantiate(Items.at(ID));
    auto controller = clone->addComponent<ClickItemController>();
    controller->Data.ID = std::to_string(ID);
    clone->addComponent<ClickItemView>();
    clone->addComponent<eng::OutlineHighlight>();
    clone->transform().setParent(ItemParent, true);
    float r1 = draw();
    float r2 = draw();
    float r3 = draw();
    clone->transform().setLocalPosition(
        {RangeX.x + (RangeX.y - RangeX.x) * r1, kDropHeight + r3, RangeZ.x + (RangeZ.y - RangeZ.x) * r2});
}

void ThreeDestroyControl::checkMergeAll() {
    if (--mergeCount > 0) return;
    TalkingHandle::OnEvent({gameName, "完成次数:" + std::to_string(completeCount)});
    ++completeCount;
    AudioManager::PlayEffect("Game-Reward");
    for (auto& effect : Effects)
        if (effect) effect->play();
    showBtnVideo();
}

void ThreeDestroyControl::showBtnVideo() {
    Btn_Video->setActive(true);
    VideoIcon->setActive(completeCount >= 1 && completeCount % levelsPerVideo == 0);
}

void ThreeDestroyControl::OnClickVideo() {
    if (VideoIcon->activeSelf()) {
        if (continueGate.pending()) return;
        TalkingHandle::OnEvent({gameName, "Continue", "播放视频"});
        auto me = self<ThreeDestroyControl>();
        continueGate.request(me, {.show = [me] {
                                 me->playMaskAni();
                                 me->Btn_Video->setActive(false);
                                 TalkingHandle::OnEvent({me->gameName, "Continue", "播放视频完成"});
                             }});
        return;
    }
    playMaskAni();
    Btn_Video->setActive(false);
    TalkingHandle::OnEvent({gameName, "Continue", "无视频"});
}

void ThreeDestroyControl::onHelp() {
    if (helpGate.pending()) return;
    TalkingHandle::OnEvent({gameName, "点击提示", "观看视频"});
    AudioManager::PlayEffect("hint");
    auto me = self<ThreeDestroyControl>();
    helpGate.request(me, {.show = [me] {
                         TalkingHandle::OnEvent({me->gameName, "点击提示", "观看视频完成"});
                         me->help();
                     }});
}

void ThreeDestroyControl::help() {
    auto& bar = *clickItemManager->gridManager;
    if (bar.CheckIsHelp()) {
        autoSelect(0);
        return;
    }
    bar.ClearSelect();
    float speed = ConstVal::Instance ? ConstVal::Instance->FlySpeed : 1.0f;
    autoSelect(static_cast<int>(speed * 1000));
}

void ThreeDestroyControl::autoSelect(int time) {
    auto me = self<ThreeDestroyControl>();
    eng::Engine::get().wait(
        time,
        [me] {
            auto bar = me->clickItemManager->gridManager;
            auto held = bar->GetSelect();
            const size_t a = held.size();
            std::string wanted = a > 0 ? held[0]->Data.ID : std::string();
            std::vector<eng::Ref<ClickItemController>> picks;
            for (eng::SceneObject* child : me->ItemParent->transform().children()) {
                if (picks.size() >= kTriple - std::min<size_t>(a, kTriple)) break;
                if (child->destroying()) continue;
                auto item = child->getComponent<ClickItemController>();
                if (!item) continue;
                if (std::find(held.begin(), held.end(), item) != held.end()) continue;
                if (a == 0 && picks.empty()) {
                    picks.push_back(item);
                    wanted = item->Data.ID;
                } else if (item->Data.ID == wanted) {
                    picks.push_back(item);
                }
            }
            for (auto& item : picks) {
                auto grid = bar->GetGrid();
                if (!grid) continue;
                grid->IsLock = true;
                grid->go = item->objectRef();
                item->Select(grid->transform().position(), [bar] {
                    eng::Log::info("Check!!!");
                    if (bar && bar->Check() == 3) bar->Merge();
                });
            }
        },
        me);
}

void ThreeDestroyControl::OnBtnReturn() { Return(ReturnTo::Launcher, "tap-all"); }
