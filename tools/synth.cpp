// Synthesis kit: noise, filters, envelopes and voices.
#include "tools/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace media {
namespace {
// Builds sounds by adding voices sample by sample into a track, then levels the mix and converts
// it to 16-bit integers. Tones and noise both end in the track's add method, which decides whether
// a sample wraps, lands or is dropped; struck and piano notes are sums of plain tones. Add all
// voices first, then call finish, then toPcm16, because the conversion clips whatever exceeds full
// scale. Noise voices advance the caller's generator, so reordering them changes the output.
constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Phase counts cycles, not radians. The triangle starts at its peak: phase 0 gives 1, 0.25 gives 0
// and 0.5 gives -1, whereas the other two start at zero. Dividing by tanh(3) brings the soft
// square's peaks back to 1.
float wave(Wave w, float phase) {
    switch (w) {
        case Wave::Sine:
            return std::sin(kTau * phase);
        case Wave::Triangle: {
            float f = phase - std::floor(phase);
            return 4 * std::fabs(f - 0.5f) - 1;
        }
        case Wave::SoftSquare:
            return std::tanh(3 * std::sin(kTau * phase)) / std::tanh(3.0f);
    }
    return 0;
}

// Rounds to the nearest sample, so 0.004 s, or 176.4 samples, becomes 176.
long sampleAt(float seconds) { return std::lround(seconds * kSampleRate); }
}  // namespace

long samplesFor(float seconds) { return sampleAt(seconds); }

uint64_t Rng::next() {
    // splitmix64: well mixed, one word of state, identical output everywhere.
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
// Keeps the top 24 bits, which a float holds exactly. More bits could round up to 1.0 and break
// the half-open range.
float Rng::uniform() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }

Track::Track(float seconds, bool loops) : samples(static_cast<size_t>(sampleAt(seconds))), loop(loops) {}

void Track::add(long index, float value) {
    long n = static_cast<long>(samples.size());
    if (loop) {
        // The remainder keeps the sign of the index, so in a track of 1000 samples -1 stays -1 and
        // needs the correction to 999, while 1005 becomes 5.
        index %= n;
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    samples[static_cast<size_t>(index)] += value;
}

// Coefficients are divided by a0 here so that process need not do it. Gain is 1 at zero frequency.
Biquad Biquad::lowpass(float freq, float q) {
    Biquad f;
    float w = kTau * freq / kSampleRate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
    f.b0_ = (1 - c) / 2 / a0;
    f.b1_ = (1 - c) / a0;
    f.b2_ = (1 - c) / 2 / a0;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}
Biquad Biquad::highpass(float freq, float q) {
    Biquad f;
    float w = kTau * freq / kSampleRate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
    f.b0_ = (1 + c) / 2 / a0;
    f.b1_ = -(1 + c) / a0;
    f.b2_ = (1 + c) / 2 / a0;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}
// Gain is 1 at the centre frequency whatever q is, so a higher q narrows the band and lets less
// noise through.
Biquad Biquad::bandpass(float freq, float q) {
    Biquad f;
    float w = kTau * freq / kSampleRate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
    f.b0_ = alpha / a0;
    f.b1_ = 0;
    f.b2_ = -alpha / a0;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}
Biquad Biquad::none() { return Biquad{}; }

// The past samples stay untouched; copying the whole filter would reset them and cause a jump in
// the output.
void Biquad::retune(const Biquad& other) {
    b0_ = other.b0_;
    b1_ = other.b1_;
    b2_ = other.b2_;
    a1_ = other.a1_;
    a2_ = other.a2_;
}

float Biquad::process(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // Older values must move first, or the sample from two steps back is lost. Feed samples in
    // order, once each.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

float Envelope::at(float t) const {
    if (t < 0 || t >= length) return 0;
    // With an attack of 0.002 and decay of 0.1, t = 0.001 gives 0.5 and t = 0.102 gives about
    // 0.37. A zero attack skips the division.
    float v = t < attack ? t / attack : std::exp(-(t - attack) / decay);
    // A 4 ms fade before the cut keeps the end from clicking.
    float tail = length - t;
    if (tail < 0.004f) v *= tail / 0.004f;
    return v;
}

void tone(Track& track, float start, float from, float to, float glide, float amp, Envelope env, Wave w) {
    // Pitch glide and decay follow recurrences (one multiply a sample) instead of calling exp;
    // the long notes of the music would otherwise dominate the generator's run time.
    const long s0 = sampleAt(start), n = sampleAt(env.length), attack = std::max(1L, sampleAt(env.attack));
    // Negative for notes under 176 samples, in which case the fade spans the whole note.
    const long fadeFrom = n - sampleAt(0.004f);
    // The floor avoids division by zero. After `glide` seconds the remaining pitch offset has
    // shrunk to about 37 percent.
    const double glideStep = std::exp(-1.0 / (std::max(glide, 1e-4f) * kSampleRate));
    const double decayStep = std::exp(-1.0 / (std::max(env.decay, 1e-5f) * kSampleRate));
    double offset = from - to, level = 1, phase = 0;
    // A steady sine is a rotating unit vector: no sin call per sample.
    const bool steadySine = w == Wave::Sine && offset == 0;
    const double turn = 2 * std::numbers::pi * to / kSampleRate;
    const double rc = std::cos(turn), rs = std::sin(turn);
    double re = 1, im = 0;
    for (long i = 0; i < n; ++i) {
        double e = i < attack ? static_cast<double>(i) / attack : (level *= decayStep);
        // The attack is exempt because its ramp starts at zero and would end the note at once.
        if (i > attack && e < 1e-5) break;  // below hearing: the rest is silence
        if (i >= fadeFrom) e *= static_cast<double>(n - i) / std::max(1L, n - fadeFrom);
        if (steadySine) {
            track.add(s0 + i, static_cast<float>(amp * e * im));
            // The new cosine part waits in a temporary because the next line still needs the old
            // one.
            double nre = re * rc - im * rs;
            im = re * rs + im * rc;
            re = nre;
            // Rounding slowly changes the vector's length, and with it the loudness, so it is
            // reset to 1 every 1024 samples.
            if ((i & 1023) == 1023) {
                double norm = std::sqrt(re * re + im * im);
                re /= norm;
                im /= norm;
            }
            continue;
        }
        track.add(s0 + i, static_cast<float>(amp * e) * wave(w, static_cast<float>(phase)));
        phase += (to + offset) / kSampleRate;
        // Keeping the phase below 1 preserves its precision when it is narrowed to float.
        phase -= std::floor(phase);
        offset *= glideStep;
    }
}

void struck(Track& track, float start, float base, float amp, std::initializer_list<Partial> partials, float length,
            float attack) {
    for (const Partial& p : partials) {
        float f = base * p.ratio;
        // Skips partials from 19845 Hz up, close to the limit where they would alias. Later
        // partials may be lower, so the loop goes on.
        if (f >= kSampleRate * 0.45f) continue;
        tone(track, start, f, f, 1, amp * p.amp, Envelope{attack, p.decay, length});
    }
}

// The filter is a copy, so the caller's keeps its state.
void noise(Track& track, Rng& rng, float start, float amp, Envelope env, Biquad filter) {
    long s0 = sampleAt(start), n = sampleAt(env.length);
    for (long i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        track.add(s0 + i, amp * env.at(t) * filter.process(rng.bipolar()));
    }
}

void sweptNoise(Track& track, Rng& rng, float start, float amp, Envelope env, float from, float to, float q) {
    long s0 = sampleAt(start), n = sampleAt(env.length);
    Biquad f = Biquad::bandpass(from, q);
    for (long i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        // Recompute the filter every 64 samples; its state carries over, so the sweep is smooth.
        if (i % 64 == 0) {
            // The centre moves by equal ratios: from 200 to 3200 Hz it is at 800 halfway. Both
            // ends must be positive.
            float centre = from * std::pow(to / from, t / env.length);
            f.retune(Biquad::bandpass(centre, q));
        }
        track.add(s0 + i, amp * env.at(t) * f.process(rng.bipolar()));
    }
}

void piano(Track& track, float start, float freq, float amp, float length) {
    constexpr float kStretch = 0.0004f;
    for (int n = 1; n <= 8; ++n) {
        // Stretching grows with n: about 0.02 percent for the first harmonic, 1.3 percent for the
        // eighth. Frequencies only rise, so the loop can stop at the limit.
        float f = freq * n * std::sqrt(1 + kStretch * n * n);
        if (f >= kSampleRate * 0.45f) break;
        float a = amp / std::pow(static_cast<float>(n), 1.4f);
        // Low notes ring longer; upper partials fade first, which makes the tone mellow over time.
        float decay = 1.6f * std::pow(262.0f / freq, 0.35f) / std::pow(static_cast<float>(n), 0.8f);
        tone(track, start, f, f, 1, a, Envelope{0.003f, decay, length});
    }
    // Seeding from the pitch gives a repeated note the same knock each time.
    Rng rng(static_cast<uint64_t>(freq * 1000));
    noise(track, rng, start, amp * 0.05f, Envelope{0.001f, 0.01f, 0.03f}, Biquad::lowpass(freq * 4));
}

// Twelve steps double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
float midi(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

void finish(Track& track, float peak) {
    float top = 0;
    for (float v : track.samples) top = std::max(top, std::fabs(v));
    if (top > 0)
        for (float& v : track.samples) v *= peak / top;
    // Fading a loop would leave an audible dip at the seam.
    if (track.loop) return;
    // 88 samples, about 2 ms, but at most a quarter of the track so the two fades never overlap.
    size_t fade = std::min(track.samples.size() / 4, static_cast<size_t>(kSampleRate / 500));
    for (size_t i = 0; i < fade; ++i) {
        float k = static_cast<float>(i) / fade;
        track.samples[i] *= k;
        track.samples[track.samples.size() - 1 - i] *= k;
    }
}

// Clamping comes before the conversion because a larger value would not fit 16 bits. Full scale is
// symmetric: -1 becomes -32767.
std::vector<int16_t> toPcm16(const Track& track) {
    std::vector<int16_t> out(track.samples.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(track.samples[i], -1.0f, 1.0f) * 32767.0f));
    return out;
}

}  // namespace media
