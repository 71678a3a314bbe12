// How many pixels the game draws per point of the screen (per CSS pixel on the web): the screen's
// own density, capped by the quality level, and lowered one step whenever the frames stay slower
// than 30 a second for two seconds. Never below 1x (unless the screen itself is), never raised
// again by itself: a phone that could not keep up once would only stutter back and forth.
#pragma once

namespace eng {

class DrawingDensity {
public:
    static constexpr float kSlowFramesPerSecond = 30;
    static constexpr float kWindowSeconds = 2;
    // Densities step by halves: 3, 2.5, 2, 1.5, 1.
    static constexpr float kStep = 0.5f;
    // A frame this long is a pause (a hidden tab, a lost context), not a slow frame.
    static constexpr float kPauseSeconds = 0.5f;

    // The screen's density and the quality level's cap; either may change at any frame.
    void setLimits(float screenDensity, float levelCap);
    // The density to draw at now.
    float value() const;
    // One presented frame that took `seconds`; true when it stepped the density down.
    bool frame(float seconds);
    int stepDowns() const { return stepDowns_; }

private:
    void startWindow();

    float screen_ = 1, levelCap_ = 1;
    // Lowered by step-downs; 0 while there has been none.
    float slowCap_ = 0;
    float windowSeconds_ = 0;
    int windowFrames_ = 0;
    int stepDowns_ = 0;
};

}  // namespace eng
