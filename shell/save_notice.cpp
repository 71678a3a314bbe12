// The "progress is not being saved" strip, rebuilt in each scene while it is needed.
#include "shell/save_notice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/safe_area.h"
#include "engine/ui/rect_transform.h"

namespace {
// Above every scene's own canvases; the host's cards still draw over it.
constexpr int kSortingOrder = 30000;
const eng::Color kBand{0.55f, 0.12f, 0.12f, 0.9f};
constexpr const char* kFont = "fonts/DejaVuSans-Bold";
}  // namespace

float SaveNotice::stripHeight(eng::Vec2 screen) { return std::max(32.0f, std::round(screen.y * 0.035f)); }

void SaveNotice::build(eng::Engine& engine) {
    canvas_ = eng::Canvas::create("SaveNotice");
    canvas_->ignoresSafeArea = true;
    canvas_->scaleMode = eng::Canvas::ScaleMode::ConstantPixelSize;
    canvas_->constantScaleFactor = 1.0f;
    canvas_->sortingOrder = kSortingOrder;

    strip_ = eng::SceneObject::create("Strip", canvas_->objectRef());
    auto band = strip_->addComponent<eng::Image>();
    band->setColor(kBand);
    // It only informs: presses pass through to whatever is below.
    band->setRaycastTarget(false);
    auto& rt = eng::RectTransform::require(*strip_);
    rt.setAnchors({0, 1}, {1, 1});
    rt.setPivot({0.5f, 1});

    // A sibling placed like the strip, each frame: a child's stretch would lag its parent's size.
    labelObject_ = eng::SceneObject::create("Text", canvas_->objectRef());
    label_ = labelObject_->addComponent<eng::Text>();
    // The game's own typeface where it ships (the renderer's default otherwise).
    label_->setFont(engine.resources().get<eng::Font>(kFont));
    label_->setColor(eng::Color::white());
    label_->setAlignment(eng::TextAnchor::MiddleCenter);
    label_->setRaycastTarget(false);
    auto& lt = eng::RectTransform::require(*labelObject_);
    lt.setAnchors({0, 1}, {1, 1});
    lt.setPivot({0.5f, 1});
}

void SaveNotice::update(eng::Engine& engine, float) {
    std::string problem = engine.savingProblem();
    if (problem != problem_) {
        if (!problem.empty()) eng::Log::warning(std::string(kText) + ": " + problem);
        else if (!problem_.empty()) eng::Log::info("Progress is being saved again");
        problem_ = problem;
    }
    auto& insets = eng::screenInsets(engine);
    const eng::Vec2 screen = engine.screenSize();
    const float height = problem.empty() ? 0.0f : stripHeight(screen);
    insets.setNoticeHeight(height);
    shown_ = problem.empty() ? std::string() : kText;

    // The strip belongs to the scene and goes with it; the next scene gets its own.
    if (problem.empty() && !canvas_) return;
    if (!canvas_) build(engine);
    canvas_->object().setActive(!problem.empty());
    if (problem.empty()) return;
    auto place = [&](eng::SceneObject& o, float inset) {
        auto& rt = eng::RectTransform::require(o);
        rt.setSizeDelta({-2 * inset, height});
        rt.setAnchoredPosition({0, -insets.systemInsets().top});
    };
    place(*strip_, 0);
    place(*labelObject_, 12);
    label_->setText(kText);
    label_->setFontSize(static_cast<int>(height * 0.5f));
}
