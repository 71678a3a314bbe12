// The headless platform: fixed frame time, a set screen size, input from a script or a test.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/platform.h"
#include "engine/platform/headless/script.h"

namespace eng {

class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform(float frameTime = 1.0f / 60.0f, Vec2 screen = {720, 1280}) : frameTime_(frameTime), screen_(screen) {}

    std::string name() const override { return "headless"; }
    bool pumpEvents(Engine& engine, Input& input) override;
    float frameDelta() override { return frameTime_; }
    Vec2 screenSize() const override { return screen_; }
    void setScreenSize(Vec2 s) { screen_ = s; }

    // Script lines are fed in their frames; pointer lines become pointer events, the others go to
    // the action handler (video answers, screenshots). A quit line ends the run.
    void setScript(std::vector<ScriptLine> lines);
    void setActionHandler(std::function<void(const ScriptLine&)> fn) { onAction_ = std::move(fn); }
    bool scriptFinished() const { return next_ >= script_.size(); }

private:
    float frameTime_;
    Vec2 screen_;
    std::vector<ScriptLine> script_;
    size_t next_ = 0;
    std::function<void(const ScriptLine&)> onAction_;
};

}  // namespace eng
