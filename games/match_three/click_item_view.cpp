// Highlight, flights and the slot spin of one item.
#include "games/match_three/click_item_view.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/outline.h"
#include "games/match_three/const_val.h"

namespace {

// Moves one item between the floor and a slot, with physics in charge while it lies loose and
// tweens while it flies. A flight out drops the highlight, makes the body kinematic and switches
// the colliders off; a completed flight back undoes the last two. isRotate says who turns the
// item: it is off during the flight out, so the turn tween works undisturbed, and on after
// landing, so update follows the shared rotation frame by frame.
constexpr float kHighlightScale = 1.2f;
// A highlighted item resting lower than this is lifted by kLift, so it hovers over its neighbours.
constexpr float kLowRest = 1.0f;
constexpr float kLift = 0.3f;
// A flight ends this far above its slot; a flight back ends at this height.
constexpr float kAboveSlot = 0.5f;
constexpr float kBackHeight = 2.5f;
const eng::Vec3 kStartPush{0, 0, 50};

float flySpeed() { return ConstVal::instance ? ConstVal::instance->flySpeed : 1.0f; }

}  // namespace

void ClickItemView::awake() { rand.seed(static_cast<uint32_t>(engine().random().range(1, 1 << 30))); }

void ClickItemView::start() {
    if (auto pose = object().getComponent<SlotPose>()) poseTilt = eng::quatFromEuler(pose->tilt);
    // enlarged starts true, so when the template's outline is on, this call shrinks the fresh
    // clone to its resting size: a scale of 1.2 becomes 1.0.
    hideClick();
    if (auto rb = body()) rb->addForce(kStartPush);
    eng::Vec3 e{float(rand.range(-90, 90)), float(rand.range(-90, 90)), float(rand.range(-90, 90))};
    transform().setLocalEulerAngles(e);
}

eng::Quat ClickItemView::slotRotation() const {
    const eng::Vec3 shared = ConstVal::instance ? ConstVal::instance->moveRotation : eng::Vec3(0);
    return eng::quatFromEuler(shared) * poseTilt;
}

void ClickItemView::update() {
    if (isRotate && ConstVal::instance) transform().setLocalRotation(slotRotation());
}

eng::Ref<eng::Rigidbody> ClickItemView::body() const { return object().getComponent<eng::Rigidbody>(); }

eng::Ref<eng::OutlineHighlight> ClickItemView::outline() const {
    return object().getComponent<eng::OutlineHighlight>();
}

void ClickItemView::setCollidersEnabled(bool on) {
    for (auto& c : object().getComponents<eng::Collider>()) c->setEnabled(on);
}

void ClickItemView::showClick() {
    outline()->setEnabled(true);
    auto rb = body();
    if (!rb) return;
    rb->setIsKinematic(true);
    transform().setLocalScale(transform().localScale() * kHighlightScale);
    enlarged = true;
    eng::Vec3 p = transform().localPosition();
    // A rest height of 0.5 becomes 0.8, while 1.1 stays. hideClick does not lower the item again;
    // the released body falls.
    if (p.y <= kLowRest) transform().setLocalPosition({p.x, p.y + kLift, p.z});
}

void ClickItemView::hideClick() {
    auto o = outline();
    if (!o->enabled()) return;
    o->setEnabled(false);
    if (auto rb = body()) rb->setIsKinematic(false);
    // Only undo an enlargement that happened: an item without a body is never enlarged.
    if (enlarged) transform().setLocalScale(transform().localScale() / kHighlightScale);
    enlarged = false;
}

void ClickItemView::stopFlight() {
    if (moveTween) moveTween->kill();
    if (rotateTween) rotateTween->kill();
    moveTween.reset();
    rotateTween.reset();
}

void ClickItemView::flyToUI(const eng::Vec3& p, FlyEnd flyEnd) {
    stopFlight();
    isRotate = false;
    basePos = transform().localPosition();
    setCollidersEnabled(false);
    hideClick();
    // This must follow hideClick, which releases the body of a highlighted item and would let it
    // fall during the flight.
    if (auto rb = body()) rb->setIsKinematic(true);
    auto me = self<ClickItemView>();
    float speed = flySpeed();
    moveTween = eng::tween::move(objectRef(), {p.x, p.y + kAboveSlot, p.z}, speed);
    moveTween->onComplete([me, flyEnd = std::move(flyEnd)] {
        eng::Log::info("flyEnd+++++++");
        if (flyEnd) flyEnd();
        // flyEnd has already run and may have destroyed the item, so the reference is tested only
        // now.
        if (me) me->isRotate = true;
    });
    // The target is fixed at launch; if the shared rotation changes meanwhile, update corrects the
    // difference after landing.
    rotateTween = eng::tween::rotate(objectRef(), eng::eulerFromQuat(slotRotation()), speed);
}

// An item that had landed keeps isRotate until it arrives, so it still follows the shared rotation
// on the way back.
void ClickItemView::goBack() {
    stopFlight();
    auto me = self<ClickItemView>();
    // The item parent sits at the world origin, so the remembered local place serves as a world one.
    moveTween = eng::tween::move(objectRef(), {basePos.x, kBackHeight, basePos.z}, flySpeed());
    moveTween->onComplete([me] {
        if (!me) return;
        me->isRotate = false;
        if (auto rb = me->body()) rb->setIsKinematic(false);
        me->setCollidersEnabled(true);
    });
}

void ClickItemView::destroySelf() { eng::destroy(objectRef()); }

void ClickItemView::onCollisionEnter(const eng::Collision& collision) {
    // The floor is recognised by its object name, so renaming that object would end these sideways
    // nudges.
    if (!collision.other || collision.other->name() != "Floor") return;
    auto rb = body();
    if (!rb) return;
    rb->addForce({float(rand.range(-10, 10)), 0, float(rand.range(-10, 10))});
}
