/*
 * Adds a visible, clickable model of ads, videos, toasts and vibrations to the recording host.
 * callStatic() lets the base class record the call, then turns the method's effect into state:
 * flags for the banner and medium rectangle, a list of modal cards, toasts and a shake. cards()
 * lays that state out from bottom to top, and hit(), click() and handleBack() work on the same
 * layout, so what is drawn is what can be pressed. Rewarded videos queue: just the front one
 * counts down, and finishVideo() answers it and starts the next. Times come from the engine's
 * frame time.
 */
#include "engine/core/math.h"
#include "engine/java/desktop/desktop_host.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/safe_area.h"

namespace eng::java {

namespace {

// Fixed ids for the two cards that are not modal. Modal ids start at 3, and 0 stays free for hit()
// to mean that no card was there.
constexpr int kBannerId = 1;
constexpr int kMrecId = 2;
// Vibrations shorter than this would not show as a shake.
constexpr int kMinShakeMs = 150;
constexpr int kMaxShakeMs = 600;
constexpr float kShakeDp = 5;
constexpr double kToastFadeSeconds = 0.3;

// A string is shown as it is, without the quotes its JSON form would have; other values are shown
// as JSON.
std::string text(const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return toJson(v).dump();
}

}  // namespace

const char* videoModeName(VideoMode mode) {
    switch (mode) {
        case VideoMode::Succeed:
            return "succeed";
        case VideoMode::Fail:
            return "fail";
        case VideoMode::Ask:
            return "ask";
    }
    return "ask";
}

DesktopHost::DesktopHost(Engine& engine, HostProtocol protocol, VideoMode mode)
    : RecordingHost(engine, std::move(protocol)),
      engine_(engine),
      mode_(mode),
      nextId_(kMrecId + 1),
      self_(std::make_shared<DesktopHost*>(this)) {
    // The cards answer the videos; the recording side only holds them.
    setVideoAnswer(VideoAnswer::Wait);
    if (auto file = analyticsFile(); !file.empty()) analytics_ = std::make_unique<RotatingFile>(file, kAnalyticsFileLimit);
}

// A countdown still waiting in the engine holds a weak reference to self_, so it finds nothing to
// call once the host is gone.
DesktopHost::~DesktopHost() { *self_ = nullptr; }

double DesktopHost::now() const { return engine_.time().time; }

// Layout unit: the screen as a phone 360 units wide.
float DesktopHost::unit() const { return std::max(engine_.screenSize().x, 1.0f) / 360.0f; }

Value DesktopHost::callStatic(const std::string& className, const std::string& method, const Args& args) {
    // Counted before the base class handles the call, because a rise afterwards is how a request
    // that awaits an answer is recognised.
    size_t pendingBefore = pendingVideos();
    Value result = RecordingHost::callStatic(className, method, args);
    const HostMethod* m = protocol().find(className, method);
    if (!m) return result;
    const bool hasArg = !args.empty();
    switch (m->effect) {
        case HostEffect::RewardedVideo:
            // A card only for a request that has a listener to answer.
            if (pendingVideos() > pendingBefore) showModal(HostCard::Kind::Video);
            break;
        case HostEffect::SplashAd:
            showModal(HostCard::Kind::Splash);
            break;
        case HostEffect::InterstitialAd:
            showModal(HostCard::Kind::Interstitial);
            break;
        case HostEffect::FullInterstitialAd:
            showModal(HostCard::Kind::FullInterstitial);
            break;
        case HostEffect::ShowBanner:
            banner_ = true;
            reportBanner();
            break;
        case HostEffect::HideBanner:
            banner_ = false;
            reportBanner();
            break;
        case HostEffect::ShowMrec:
            mrec_ = true;
            break;
        case HostEffect::HideMrec:
            mrec_ = false;
            break;
        case HostEffect::Toast:
            if (hasArg) toast(text(args[0]));
            break;
        case HostEffect::AppJump:
            if (hasArg) toast("Opening app " + text(args[0]));
            break;
        case HostEffect::Analytics:
            if (hasArg) appendAnalytics(args[0]);
            break;
        case HostEffect::Vibrate:
            if (hasArg) {
                int ms = 0;
                // A 64-bit length is clamped before it is narrowed, so 5000000000 becomes 60000
                // instead of wrapping. An argument of another type leaves 0, and shake() applies
                // its own limits to the result.
                if (auto* l = std::get_if<int64_t>(&args[0]))
                    ms = static_cast<int>(std::clamp<int64_t>(*l, 0, 60000));
                else if (auto* i = std::get_if<int32_t>(&args[0]))
                    ms = *i;
                Log::info("vibrate: " + std::to_string(ms) + " ms");
                shake(ms);
            }
            break;
        case HostEffect::None:
            break;
    }
    return result;
}

// The new card goes on top. A video's countdown starts here only when no other video is ahead of
// it; otherwise finishVideo() starts it when its turn comes.
void DesktopHost::showModal(HostCard::Kind kind) {
    modals_.push_back({kind, nextId_++, now()});
    if (kind == HostCard::Kind::Video && frontVideo() == &modals_.back()) startFrontVideo();
}

// The oldest video in the list is the front one. The pointer is good only until modals_ changes,
// so callers take it afresh or keep the id.
DesktopHost::Modal* DesktopHost::frontVideo() {
    for (auto& m : modals_)
        if (m.kind == HostCard::Kind::Video) return &m;
    return nullptr;
}

const DesktopHost::Modal* DesktopHost::frontVideo() const { return const_cast<DesktopHost*>(this)->frontVideo(); }

void DesktopHost::startFrontVideo() {
    Modal* v = frontVideo();
    if (!v) return;
    // Set again because a queued video was stamped when it was requested, and its wait behind
    // others must not count. The callback carries the id, since a pointer into modals_ may not
    // last that long.
    v->shownAt = now();
    int id = v->id;
    std::weak_ptr<DesktopHost*> self = self_;
    engine_.wait(kVideoMs, [self, id] {
        auto s = self.lock();
        if (s && *s) (*s)->countdownEnded(id);
    });
}

void DesktopHost::countdownEnded(int id) {
    Modal* v = frontVideo();
    // A video closed early leaves its wait running. If video 3 is closed after 1 second and video
    // 4 takes its place, the wait for 3 still ends and must not finish 4.
    if (!v || v->id != id) return;
    // In Ask mode nothing more happens here: the flag makes layout() offer the reward buttons. The
    // mode is read now, so a change during the countdown applies to the video already showing.
    v->countdownOver = true;
    if (mode_ == VideoMode::Succeed)
        finishVideo(true);
    else if (mode_ == VideoMode::Fail)
        finishVideo(false);
}

bool DesktopHost::finishVideo(bool success) {
    Modal* v = frontVideo();
    if (!v) return false;
    // The card is removed before the answer goes out, so it is no longer in front while
    // answerVideo() runs. The removal also invalidates v, which is not used after this.
    closeModal(v->id);
    answerVideo(success, kFailCode);
    startFrontVideo();
    return true;
}

bool DesktopHost::videoShown() const { return frontVideo() != nullptr; }

float DesktopHost::videoCountdown() const {
    const Modal* v = frontVideo();
    if (!v || v->countdownOver) return 0;
    // A countdown begun at 10.0 s reads 3 - 1.2 = 1.8 at 11.2 s, which layout() rounds up to
    // "Reward in 2". It stops at 0 if the wait ends a little late.
    return static_cast<float>(std::max(0.0, v->shownAt + kVideoMs / 1000.0 - now()));
}

void DesktopHost::closeModal(int id) {
    std::erase_if(modals_, [id](const Modal& m) { return m.id == id; });
}

void DesktopHost::toast(std::string t) {
    double at = now();
    // Expired toasts are dropped when a new one comes, which keeps the list short; toasts() is
    // const and just skips them.
    std::erase_if(toasts_, [at](const Toast& x) { return x.until <= at; });
    toasts_.push_back({std::move(t), at + kToastMs / 1000.0});
}

std::vector<HostToast> DesktopHost::toasts() const {
    std::vector<HostToast> out;
    float u = unit(), w = engine_.screenSize().x;
    // The stack starts 72 units above the banner. Each toast is 40 units high and the step is 48,
    // which leaves a gap of 8.
    float y = bannerHeight() + 72 * u;
    double at = now();
    // The newest at the bottom, older ones above it.
    for (auto it = toasts_.rbegin(); it != toasts_.rend(); ++it) {
        if (it->until <= at) continue;
        HostToast t;
        t.text = it->text;
        t.rect = {w * 0.1f, y, w * 0.8f, 40 * u};
        // Opaque until the last 0.3 s, then linear: with 0.15 s left alpha is 0.5.
        t.alpha = static_cast<float>(std::min(1.0, (it->until - at) / kToastFadeSeconds));
        out.push_back(t);
        y += 48 * u;
    }
    return out;
}

float DesktopHost::bannerHeight() const { return banner_ ? bannerHeightFor(engine_.screenSize().x) : 0; }

void DesktopHost::reportBanner() { screenInsets(engine_).setBannerHeight(bannerHeight()); }

// Replaces a shake still running. A request for 20 ms lasts 150, and one for 1000 ms lasts 600.
void DesktopHost::shake(int ms) {
    ms = std::clamp(ms, kMinShakeMs, kMaxShakeMs);
    shakeStart_ = now();
    shakeEnd_ = shakeStart_ + ms / 1000.0;
}

Vec2 DesktopHost::shakeOffset() const {
    double at = now();
    if (at >= shakeEnd_ || shakeEnd_ <= shakeStart_) return {0, 0};
    float t = static_cast<float>(at - shakeStart_);
    float fade = static_cast<float>((shakeEnd_ - at) / (shakeEnd_ - shakeStart_));
    // The swing shrinks linearly to nothing at the end. A screen 1080 pixels wide has a unit of 3,
    // so it begins at 15 pixels. The different rates for x and y keep the path from being a plain
    // circle.
    float a = kShakeDp * unit() * fade;
    return {a * std::sin(t * 2 * eng::kPi * 31), a * std::cos(t * 2 * eng::kPi * 23)};
}

std::filesystem::path DesktopHost::analyticsFile() const {
    const auto& dir = engine_.config().dataDir;
    return dir.empty() ? std::filesystem::path{} : dir / "analytics.jsonl";
}

void DesktopHost::appendAnalytics(const Value& event) {
    Log::info("analytics: " + text(event));
    if (!analytics_) return;
    nlohmann::ordered_json line{{"time", now()}, {"frame", engine_.time().frameCount}, {"event", toJson(event)}};
    // Written without indentation, so each event stays on one line. Invalid UTF-8 is replaced,
    // where the default handler would throw.
    analytics_->append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

HostCard DesktopHost::layout(const Modal& m) const {
    Vec2 s = engine_.screenSize();
    float u = unit();
    HostCard c;
    c.kind = m.kind;
    c.id = m.id;
    c.modal = true;
    switch (m.kind) {
        case HostCard::Kind::Interstitial: {
            // Units follow the width alone, so a wide screen needs the limit: at 1920 by 1080, 440
            // units are about 2347 pixels and the height is cut to 1080.
            float w = std::min(320 * u, s.x), h = std::min(440 * u, s.y);
            c.rect = {(s.x - w) / 2, (s.y - h) / 2, w, h};
            c.title = "Interstitial ad";
            c.text = "Close it to go on";
            break;
        }
        case HostCard::Kind::FullInterstitial:
            c.rect = {0, 0, s.x, s.y};
            c.title = "Full-screen ad";
            c.text = "Close it to go on";
            break;
        case HostCard::Kind::Splash:
            c.rect = {0, 0, s.x, s.y};
            c.title = "Splash ad";
            c.text = "Close it to go on";
            break;
        case HostCard::Kind::Video: {
            c.rect = {0, 0, s.x, s.y};
            c.title = "Rewarded video";
            if (!m.countdownOver) {
                // videoCountdown() reads the front video, not m, so this text is right only
                // because cards() lays out no other video.
                c.text = "Reward in " + std::to_string(static_cast<int>(std::ceil(videoCountdown())));
            } else {
                c.text = "Video finished";
                float bw = 140 * u, bh = 48 * u, gap = 16 * u, y = s.y * 0.3f;
                c.buttons.push_back({"reward", "Reward", {s.x / 2 - gap / 2 - bw, y, bw, bh}});
                c.buttons.push_back({"fail", "No reward", {s.x / 2 + gap / 2, y, bw, bh}});
            }
            break;
        }
        default:
            break;
    }
    float b = 40 * u, pad = 8 * u;
    // The close button sits in the top right corner, as y grows upwards. Each modal card gets one,
    // which handleBack() relies on, and on a video it works during the countdown too.
    c.buttons.insert(c.buttons.begin(),
                     HostButton{"close", "X", {c.rect.x + c.rect.w - b - pad, c.rect.y + c.rect.h - b - pad, b, b}});
    return c;
}

// The order is bottom to top, and hit() and handleBack() depend on it: they take the last card as
// the top one.
std::vector<HostCard> DesktopHost::cards() const {
    std::vector<HostCard> out;
    Vec2 s = engine_.screenSize();
    float u = unit();
    if (banner_) {
        HostCard c;
        c.kind = HostCard::Kind::Banner;
        c.id = kBannerId;
        c.rect = {0, 0, s.x, bannerHeight()};
        c.title = "Banner ad";
        out.push_back(c);
    }
    if (mrec_) {
        HostCard c;
        c.kind = HostCard::Kind::Mrec;
        c.id = kMrecId;
        c.rect = {(s.x - 300 * u) / 2, bannerHeight() + 16 * u, 300 * u, 250 * u};
        c.title = "Ad";
        out.push_back(c);
    }
    const Modal* video = frontVideo();
    for (auto& m : modals_) {
        if (m.kind == HostCard::Kind::Video && &m != video) continue;
        out.push_back(layout(m));
    }
    return out;
}

// Searches from the top card down, testing a card's buttons before its area. An empty button name
// means the card took the press but nothing on it acts.
std::pair<int, std::string> DesktopHost::hit(Vec2 point) const {
    auto all = cards();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        for (auto& b : it->buttons)
            if (b.rect.contains(point)) return {it->id, b.id};
        // A modal card takes every press, inside it or not.
        if (it->modal || it->rect.contains(point)) return {it->id, ""};
    }
    return {0, ""};
}

bool DesktopHost::click(Vec2 point) {
    auto [id, button] = hit(point);
    if (id == 0) return false;
    if (button.empty()) return true;
    auto m = std::find_if(modals_.begin(), modals_.end(), [id = id](const Modal& x) { return x.id == id; });
    if (m == modals_.end()) return true;
    // On a video every button but "reward" counts as a refusal, including the close button, so the
    // listener still gets its answer.
    if (m->kind == HostCard::Kind::Video)
        finishVideo(button == "reward");
    else if (button == "close")
        closeModal(id);
    return true;
}

bool DesktopHost::handleBack() {
    auto all = cards();
    if (all.empty() || !all.back().modal) return false;
    const HostCard& top = all.back();
    auto close = std::find_if(top.buttons.begin(), top.buttons.end(), [](const HostButton& b) { return b.id == "close"; });
    // Clicks the middle of the close button, so back takes the same path as a press and a video is
    // answered as failed.
    if (close != top.buttons.end()) click({close->rect.x + close->rect.w / 2, close->rect.y + close->rect.h / 2});
    return true;
}

bool DesktopHost::handlePointer(const PointerEvent& e) {
    // The platform sends the rest of a press only when its down was taken.
    if (e.finger != 0) return e.type != PointerEvent::Type::Down || hit(e.position).first != 0;
    switch (e.type) {
        case PointerEvent::Type::Down: {
            auto target = hit(e.position);
            if (target.first == 0) return false;
            pressing_ = true;
            pressTarget_ = target;
            return true;
        }
        case PointerEvent::Type::Move:
            return pressing_;
        case PointerEvent::Type::Up: {
            if (!pressing_) return false;
            pressing_ = false;
            // Card id and button must both match the start of the press. If video 4 replaced video
            // 3 under the finger, the ids differ and its close button is not clicked.
            if (!pressTarget_.second.empty() && hit(e.position) == pressTarget_) click(e.position);
            return true;
        }
    }
    return false;
}

}  // namespace eng::java
