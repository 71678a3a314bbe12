// The sound recipes: layered voices with fixed seeds, so every build writes the same files.
#include "tools/sounds.h"

#include <cmath>
#include <vector>

namespace media::sounds {

void pop(Track& t) {
    // A quick downward pitch drop reads as "pop"; the click and the low body make it tactile.
    tone(t, 0, 950, 260, 0.025f, 0.9f, {0.001f, 0.045f, 0.17f});
    tone(t, 0, 180, 110, 0.03f, 0.35f, {0.002f, 0.04f, 0.12f});
    Rng rng(11);
    noise(t, rng, 0, 0.35f, {0.0003f, 0.002f, 0.01f}, Biquad::highpass(3000));
    finish(t, 0.85f);
}

void uiPop(Track& t) {
    tone(t, 0, 1500, 620, 0.018f, 0.8f, {0.001f, 0.03f, 0.11f});
    Rng rng(12);
    noise(t, rng, 0, 0.2f, {0.0003f, 0.0015f, 0.008f}, Biquad::highpass(4000));
    finish(t, 0.7f);
}

void bubble(Track& t) {
    // Rising blips, each gliding up: the sound of air bubbles breaking the surface.
    const float starts[] = {0.0f, 0.07f, 0.15f};
    const float pitch[] = {420, 560, 760};
    for (int i = 0; i < 3; ++i)
        tone(t, starts[i], pitch[i], pitch[i] * 2.1f, 0.03f, 0.8f - 0.15f * i, {0.003f, 0.035f, 0.12f});
    finish(t, 0.75f);
}

void tapAll(Track& t) {
    tone(t, 0, 1320, 1180, 0.02f, 0.7f, {0.001f, 0.03f, 0.1f}, Wave::Triangle);
    tone(t, 0.075f, 1760, 1600, 0.02f, 0.6f, {0.001f, 0.04f, 0.15f}, Wave::Triangle);
    Rng rng(13);
    noise(t, rng, 0, 0.25f, {0.0003f, 0.002f, 0.01f}, Biquad::bandpass(5000, 1.5f));
    noise(t, rng, 0.075f, 0.2f, {0.0003f, 0.002f, 0.01f}, Biquad::bandpass(5000, 1.5f));
    finish(t, 0.75f);
}

void woodKnock(Track& t, float pitch, uint64_t seed) {
    // A hollow block: a few inharmonic modes that die within tens of milliseconds.
    struck(t, 0, pitch, 0.8f, {{1.0f, 1.0f, 0.06f}, {2.71f, 0.45f, 0.03f}, {4.13f, 0.25f, 0.018f}, {6.3f, 0.1f, 0.01f}},
           0.35f);
    tone(t, 0, 140, 85, 0.03f, 0.5f, {0.002f, 0.05f, 0.25f});
    Rng rng(seed);
    noise(t, rng, 0, 0.6f, {0.0005f, 0.006f, 0.04f}, Biquad::lowpass(2500));
    finish(t, 0.85f);
}

void hammerNail(Track& t) {
    // Steel on steel rings high and inharmonic; the wood below gives the thud.
    struck(t, 0, 2150, 0.5f,
           {{1.0f, 1.0f, 0.22f}, {1.51f, 0.6f, 0.16f}, {2.23f, 0.4f, 0.1f}, {2.76f, 0.3f, 0.07f}, {3.9f, 0.15f, 0.04f}},
           0.6f);
    tone(t, 0, 120, 70, 0.04f, 0.8f, {0.002f, 0.07f, 0.3f});
    Rng rng(21);
    noise(t, rng, 0, 0.7f, {0.0003f, 0.004f, 0.03f}, Biquad::lowpass(1800));
    noise(t, rng, 0, 0.4f, {0.0002f, 0.0015f, 0.01f}, Biquad::highpass(5000));
    finish(t, 0.85f);
}

void chopSponge(Track& t) {
    // Air pressed out of foam: a band of noise that swells and sinks, then a soft landing.
    Rng rng(31);
    sweptNoise(t, rng, 0, 1.0f, {0.03f, 0.09f, 0.3f}, 1800, 500, 1.2f);
    noise(t, rng, 0, 0.3f, {0.01f, 0.05f, 0.2f}, Biquad::lowpass(900));
    tone(t, 0.06f, 150, 75, 0.05f, 0.6f, {0.004f, 0.06f, 0.3f});
    finish(t, 0.8f);
}

void glassBreak(Track& t) {
    Rng rng(41);
    // The crack: a very short, bright burst.
    noise(t, rng, 0, 1.0f, {0.0003f, 0.012f, 0.06f}, Biquad::highpass(1800));
    // The pane's body and the spray of shards.
    noise(t, rng, 0.002f, 0.5f, {0.002f, 0.12f, 0.6f}, Biquad::bandpass(3600, 0.9f));
    tone(t, 0, 210, 160, 0.05f, 0.35f, {0.001f, 0.05f, 0.2f});
    // Tinkles of falling pieces, thinning out over half a second.
    for (int i = 0; i < 16; ++i) {
        float u = rng.uniform();
        float start = 0.01f + u * u * 0.55f;
        float base = rng.range(2400, 6200);
        float amp = 0.35f * (1 - 0.8f * u);
        struck(t, start, base, amp, {{1.0f, 1.0f, 0.05f}, {2.32f, 0.5f, 0.03f}, {4.25f, 0.25f, 0.02f}}, 0.25f);
    }
    finish(t, 0.85f);
}

void ornamentTap(Track& t) {
    // A small glass bell: bright, a little inharmonic, gone in a few tenths of a second.
    struck(t, 0, midi(91), 0.6f, {{1.0f, 1.0f, 0.2f}, {2.0f, 0.35f, 0.12f}, {2.76f, 0.3f, 0.08f}, {5.4f, 0.12f, 0.04f}},
           0.34f);
    Rng rng(51);
    noise(t, rng, 0, 0.15f, {0.0003f, 0.002f, 0.01f}, Biquad::highpass(6000));
    finish(t, 0.7f);
}

void trash(Track& t) {
    Rng rng(61);
    sweptNoise(t, rng, 0, 1.0f, {0.12f, 0.12f, 0.38f}, 2600, 350, 2.0f);
    tone(t, 0.33f, 130, 70, 0.04f, 0.7f, {0.003f, 0.05f, 0.16f});
    noise(t, rng, 0.33f, 0.4f, {0.001f, 0.02f, 0.1f}, Biquad::lowpass(1200));
    finish(t, 0.75f);
}

void christmasPiano(Track& t) {
    // A calm tune of four bars (I, IV, V, I) at 100 beats a minute, over a broken-chord left hand.
    // The track loops, so the last notes ring on into the first bar.
    constexpr float beat = 0.6f;
    struct Note {
        int key;
        float beats;
    };
    const std::vector<Note> melody = {
        {76, 1},    {79, 1},    {84, 1}, {83, 0.5f}, {81, 0.5f},  // C
        {81, 1.5f}, {79, 0.5f}, {77, 1}, {81, 1},                 // F
        {79, 1},    {76, 1},    {74, 1}, {77, 0.5f}, {76, 0.5f},  // G
        {74, 1},    {71, 1},    {72, 2},                          // C
    };
    float at = 0;
    for (const Note& n : melody) {
        piano(t, at, midi(n.key), 0.5f, 3.0f);
        at += n.beats * beat;
    }
    const int roots[] = {48, 41, 43, 48};
    for (int bar = 0; bar < 4; ++bar) {
        int r = roots[bar];
        const int pattern[] = {r, r + 7, r + 16, r + 7};
        for (int b = 0; b < 4; ++b) piano(t, (bar * 4 + b) * beat, midi(pattern[b]), b == 0 ? 0.32f : 0.2f, 2.5f);
    }
    finish(t, 0.7f);
}

void rain(Track& t) {
    // A bed of band-limited noise, made seamless by cross-fading its overrun into its start, with
    // drops scattered on top (the track wraps them around its end).
    const size_t n = t.samples.size(), overlap = kSampleRate / 2;
    Rng rng(71);
    std::vector<float> bed(n + overlap);
    Biquad hp = Biquad::highpass(350), lp = Biquad::lowpass(4500), rumble = Biquad::lowpass(250);
    for (size_t i = 0; i < bed.size(); ++i) {
        float w = rng.bipolar();
        bed[i] = 0.5f * lp.process(hp.process(w)) + 1.2f * rumble.process(rng.bipolar());
    }
    for (size_t i = 0; i < n; ++i) {
        float v = bed[i];
        if (i < overlap) {
            float k = static_cast<float>(i) / overlap;
            v = bed[i] * std::sqrt(k) + bed[n + i] * std::sqrt(1 - k);
        }
        t.samples[i] += v;
    }
    int drops = static_cast<int>(t.seconds() * 22);
    for (int i = 0; i < drops; ++i) {
        float start = rng.uniform() * t.seconds();
        float f = rng.range(1400, 4200);
        tone(t, start, f, f * 0.8f, 0.02f, rng.range(0.05f, 0.16f), {0.0005f, rng.range(0.006f, 0.02f), 0.06f});
    }
    finish(t, 0.5f);
}

void reward(Track& t) {
    const int keys[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        struck(t, i * 0.11f, midi(keys[i]), 0.5f, {{1.0f, 1.0f, 0.45f}, {2.0f, 0.3f, 0.25f}, {3.0f, 0.12f, 0.15f}},
               1.2f - i * 0.11f, 0.003f);
    // A shimmer of high partials over the last note.
    Rng rng(81);
    for (int i = 0; i < 8; ++i) {
        float f = midi(96) * rng.range(0.98f, 1.5f);
        tone(t, 0.33f + i * 0.05f, f, f, 1, 0.08f, {0.002f, 0.12f, 0.4f});
    }
    finish(t, 0.8f);
}

void hint(Track& t) {
    struck(t, 0, midi(88), 0.6f, {{1.0f, 1.0f, 0.3f}, {2.0f, 0.25f, 0.15f}, {3.01f, 0.1f, 0.08f}}, 0.3f, 0.004f);
    struck(t, 0.18f, midi(95), 0.5f, {{1.0f, 1.0f, 0.3f}, {2.0f, 0.25f, 0.15f}, {3.01f, 0.1f, 0.08f}}, 0.42f, 0.004f);
    finish(t, 0.7f);
}

void click(Track& t) {
    tone(t, 0, 1100, 700, 0.01f, 0.8f, {0.0005f, 0.018f, 0.1f}, Wave::Triangle);
    Rng rng(91);
    noise(t, rng, 0, 0.4f, {0.0002f, 0.002f, 0.012f}, Biquad::bandpass(3500, 1.0f));
    finish(t, 0.7f);
}

void mergeSucceed(Track& t) {
    tone(t, 0, 500, 1900, 0.12f, 0.35f, {0.01f, 0.2f, 0.3f});
    const int keys[] = {84, 88, 91};
    for (int i = 0; i < 3; ++i)
        struck(t, 0.16f + i * 0.07f, midi(keys[i]), 0.45f,
               {{1.0f, 1.0f, 0.25f}, {2.0f, 0.3f, 0.12f}, {2.76f, 0.15f, 0.07f}}, 0.5f, 0.002f);
    finish(t, 0.8f);
}

void mergeFail(Track& t) {
    tone(t, 0, midi(67), midi(66), 0.1f, 0.5f, {0.01f, 0.12f, 0.22f}, Wave::SoftSquare);
    tone(t, 0.2f, midi(62), midi(60), 0.15f, 0.5f, {0.01f, 0.15f, 0.3f}, Wave::SoftSquare);
    // Soft-square tones are buzzy; keep only their warm lower part.
    Biquad lp = Biquad::lowpass(1400);
    for (float& v : t.samples) v = lp.process(v);
    finish(t, 0.65f);
}

}  // namespace media::sounds
