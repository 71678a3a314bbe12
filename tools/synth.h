// Small synthesis kit for the generated sounds: a seeded noise source, filters and voices that
// mix into a mono track.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace media {

constexpr int kSampleRate = 44100;

/// Number of samples in `seconds` of sound.
long samplesFor(float seconds);

/// Deterministic noise on every platform (the standard distributions are not).
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next();
    /// In [0, 1).
    float uniform();
    /// In [-1, 1).
    float bipolar() { return uniform() * 2 - 1; }
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

private:
    uint64_t state_;
};

/// A mono track of float samples. A looping track wraps everything mixed past its end around to
/// its start, so tails of late notes continue seamlessly into the first bar.
struct Track {
    Track(float seconds, bool loop);
    std::vector<float> samples;
    bool loop;

    void add(long index, float value);
    float seconds() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

/// Second-order filter (the usual cookbook forms).
class Biquad {
public:
    static Biquad lowpass(float freq, float q = 0.707f);
    static Biquad highpass(float freq, float q = 0.707f);
    static Biquad bandpass(float freq, float q);
    /// Lets the signal through unchanged.
    static Biquad none();
    /// Takes the coefficients of `other` and keeps this filter's state (for sweeps).
    void retune(const Biquad& other);
    float process(float x);

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

enum class Wave { Sine, Triangle, SoftSquare };

/// One note's loudness over time: linear rise over `attack`, then exponential fall with time
/// constant `decay`, cut off (with a short fade) at `length`; seconds throughout.
struct Envelope {
    float attack = 0.002f;
    float decay = 0.1f;
    float length = 0.5f;
    float at(float t) const;
};

/// A tone whose pitch glides from `from` towards `to` with time constant `glide` seconds.
void tone(Track& track, float start, float from, float to, float glide, float amp, Envelope env,
          Wave wave = Wave::Sine);

/// One partial of a struck sound: frequency ratio, relative amplitude, decay time constant.
struct Partial {
    float ratio, amp, decay;
};
/// A struck resonator (bells, glass, metal, wood): decaying sine partials over `base`.
void struck(Track& track, float start, float base, float amp, std::initializer_list<Partial> partials, float length,
            float attack = 0.001f);

/// Filtered noise with an envelope.
void noise(Track& track, Rng& rng, float start, float amp, Envelope env, Biquad filter);
/// Noise through a band-pass whose centre glides from `from` to `to` over the envelope's length.
void sweptNoise(Track& track, Rng& rng, float start, float amp, Envelope env, float from, float to, float q);

/// A piano-like note: slightly stretched harmonics, upper ones dying faster, a soft hammer knock.
void piano(Track& track, float start, float freq, float amp, float length);

/// Frequency of a note by MIDI number (69 = A 440 Hz).
float midi(int note);

/// Scales the track to `peak` and, for one-shots, fades the first and last milliseconds so the
/// file starts and ends at rest.
void finish(Track& track, float peak);

/// 16-bit samples, clamped.
std::vector<int16_t> toPcm16(const Track& track);

}  // namespace media
