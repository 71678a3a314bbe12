// Resource descriptors: a panel named by the path of its template, and the game's table of panels.
#pragma once

#include <string>
#include <utility>

// A resource named by its path.
class Res {
public:
    explicit Res(std::string url) : url_(std::move(url)) {}
    virtual ~Res() = default;

    const std::string& url() const { return url_; }
    void url(std::string value) { url_ = std::move(value); }

private:
    std::string url_;
};

// A panel descriptor. Panels are registered under the descriptor object itself, so two
// descriptors with the same url are two panels; open and close a panel with the same object.
class PanelRes : public Res {
public:
    explicit PanelRes(std::string url) : Res(std::move(url)) {}
    PanelRes(std::string url, std::string bg) : Res(std::move(url)), background_(std::move(bg)) {}
    // Identity only: a copy would be another panel.
    PanelRes(const PanelRes&) = delete;
    PanelRes& operator=(const PanelRes&) = delete;

    // Kept for the panel's own use; the framework does not read it.
    const std::string& background() const { return background_; }
    void background(std::string value) { background_ = std::move(value); }

private:
    std::string background_;
};

// The game's panels. Constant: every engine of the process reads the same table, and nothing
// one engine does to it can reach another.
struct PanelsRes {
    // The scrolling game chooser.
    static inline const PanelRes MainPanel{"Panels/RollMainPanel"};
    // Music, sound and vibration switches.
    static inline const PanelRes SettingsPanel{"Panels/SettingsPanel"};
};
