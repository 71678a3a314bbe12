// Vibration through the host class "Vibrate.Vibrate", gated by the persisted switch "vibrateKey".
#pragma once

#include <cstdint>
#include <string>

class Vibrate {
public:
    static constexpr const char* kHandle = "Vibrate.Vibrate";

    // The switch, read on every call: on until written (a stored boolean).
    static bool onVibrate();
    // Stores the switch and saves the store at once.
    static void onVibrate(bool value);

    // Vibrates for `time` milliseconds when the switch is on; otherwise nothing. Either play asks
    // the device at most once a frame; later calls in the same frame are dropped.
    static void play(int64_t time);
    // The device's default short vibration when the switch is on.
    static void play();

private:
    static std::string vibrateKey();
};
