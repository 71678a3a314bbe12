// Frame time as the game reads it.
#pragma once

namespace eng {

struct TimeState {
    float deltaTime = 0;
    // Seconds since the engine started, at the start of this frame.
    double time = 0;
    // Frames begun so far; the first frame is 1.
    int frameCount = 0;
    // The physics step; 0.02 s unless the game sets another.
    float fixedDeltaTime = 0.02f;
    // Set while fixed steps run.
    bool inFixedStep = false;
};

// Static access to the running engine's time.
struct Time {
    static float deltaTime();
    static double time();
    static int frameCount();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
};

}  // namespace eng
