// The app's host layer on a desktop: answers the classes and methods its protocol names as the
// Java layer would, and shows what it would show (ad cards, a rewarded video with a countdown, toasts, a shake
// for vibrations) as a model the renderer draws. Every call is recorded and journalled exactly
// as the recording host does it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/rotating_file.h"
#include "engine/java/recording_host.h"

namespace eng::java {

// Screen pixels with the origin at the bottom left, like pointer positions.
struct HostRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

struct HostButton {
    std::string id;  // "close", "reward", "fail"
    std::string label;
    HostRect rect;
};

struct HostCard {
    enum class Kind { Banner, Mrec, Interstitial, FullInterstitial, Splash, Video };
    Kind kind = Kind::Banner;
    int id = 0;
    HostRect rect;
    std::string title;
    // A line under the title: the video's countdown, or what to press.
    std::string text;
    std::vector<HostButton> buttons;
    // Covers the game: the screen behind it is dimmed and every press goes to the card.
    bool modal = false;
};

struct HostToast {
    std::string text;
    HostRect rect;
    // 1 while shown, fading to 0 at the end.
    float alpha = 1;
};

// How rewarded videos end: by themselves when the countdown ends, or by the card's buttons.
enum class VideoMode { Succeed, Fail, Ask };

class DesktopHost : public RecordingHost {
public:
    static constexpr int kVideoMs = 3000;
    static constexpr int kToastMs = 2000;
    // The code passed to the listener's failure method when the player closes the video or refuses the reward.
    static constexpr int kFailCode = -1;

    DesktopHost(Engine& engine, HostProtocol protocol, VideoMode mode = VideoMode::Ask);
    ~DesktopHost() override;
    Value callStatic(const std::string& className, const std::string& method, const Args& args) override;

    void setVideoMode(VideoMode mode) { mode_ = mode; }
    VideoMode videoMode() const { return mode_; }

    // What to draw, laid out for the current screen size, bottom first: banner and medium
    // rectangle, then the modal cards in the order they came (a waiting video is not shown until
    // the one before it is done).
    std::vector<HostCard> cards() const;
    std::vector<HostToast> toasts() const;
    // The banner's height in pixels while one shows, else 0. The game keeps its controls above
    // it: showing and hiding report it to the engine's screen insets, and reportBanner() again
    // after the screen changed size.
    float bannerHeight() const;
    void reportBanner();
    // How far to move the whole picture this frame (pixels) while a vibration shakes it.
    Vec2 shakeOffset() const;

    // A press at a point: a button of the top card acts; true when a card was there to take it.
    bool click(Vec2 point);
    // The window's pointer filter: takes the presses that land on a card (all presses while a
    // modal card is up) and clicks when the press ends on the button it started on. Only the first
    // finger clicks; another finger's press on a card is taken and does nothing.
    bool handlePointer(const PointerEvent& e);
    // The system's back: the top modal card closes as its close button would (a video ends
    // without its reward); false when no modal card is up.
    bool handleBack() override;
    // Ends the video card in front, as its buttons do; false when no video is shown.
    bool finishVideo(bool success);
    bool videoShown() const;
    // Seconds of the shown video's countdown left (0 once over or with no video).
    float videoCountdown() const;

    // Shows a vibration of `ms` milliseconds as a shake.
    void shake(int ms);
    // Where analytics events are appended as JSON lines; empty without a data folder. The file
    // stays open; past kAnalyticsFileLimit bytes it becomes "analytics.jsonl.1" and a new one
    // starts.
    std::filesystem::path analyticsFile() const;
    static constexpr size_t kAnalyticsFileLimit = 1 << 20;

private:
    struct Modal {
        HostCard::Kind kind;
        int id;
        double shownAt;  // videos: when the countdown started (once in front)
        bool countdownOver = false;
    };
    struct Toast {
        std::string text;
        double until;
    };
    void showModal(HostCard::Kind kind);
    void startFrontVideo();
    void countdownEnded(int id);
    Modal* frontVideo();
    const Modal* frontVideo() const;
    void closeModal(int id);
    void toast(std::string text);
    void appendAnalytics(const Value& event);
    HostCard layout(const Modal& m) const;
    // The top card and button at a point; card id 0 when nothing takes it.
    std::pair<int, std::string> hit(Vec2 point) const;
    double now() const;
    float unit() const;

    Engine& engine_;
    VideoMode mode_;
    bool banner_ = false;
    bool mrec_ = false;
    std::vector<Modal> modals_;
    std::vector<Toast> toasts_;
    int nextId_ = 1;
    double shakeStart_ = 0, shakeEnd_ = 0;
    // The press the filter took: where it started.
    bool pressing_ = false;
    std::pair<int, std::string> pressTarget_;
    std::unique_ptr<RotatingFile> analytics_;
    // Waits scheduled for countdowns outlive nothing: they check this first.
    std::shared_ptr<DesktopHost*> self_;
};

const char* videoModeName(VideoMode mode);

}  // namespace eng::java
