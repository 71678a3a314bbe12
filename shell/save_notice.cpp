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
}  // namespace

float SaveNotice::stripHeight(eng::Vec2 screen) { return std::max(32.0f, std::round(screen.y * 0.035f)); }

void SaveNotice::build(eng::Engine&) {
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

    auto labelObject = eng::SceneObject::create("Text", strip_);
    label_ = labelObject->addComponent<eng::Text>();
    label_->setColor(eng::Color::white());
    label_->setAlignment(eng::TextAnchor::MiddleCenter);
    label_->setRaycastTarget(false);
    auto& lt = eng::RectTransform::require(*labelObject);
    lt.setAnchors({0, 0}, {1, 1});
    lt.setSizeDelta({-24, 0});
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
    auto& rt = eng::RectTransform::require(*strip_);
    rt.setSizeDelta({0, height});
    rt.setAnchoredPosition({0, -insets.systemInsets().top});
    label_->setText(kText);
    label_->setFontSize(static_cast<int>(height * 0.5f));
}
