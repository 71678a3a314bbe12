// The synthesis kit: deterministic noise, looping tracks, filters, envelopes and the WAV layout.
#include "tools/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tools/encode.h"

namespace {
using namespace media;

TEST(Synth, NoiseIsSeededAndInRange) {
    // Equal seeds must agree on each draw, while the third generator need differ only once in
    // 1000, since single values may coincide.
    Rng a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        float x = a.uniform();
        EXPECT_EQ(x, b.uniform());
        differs |= x != c.uniform();
        EXPECT_GE(x, 0.0f);
        EXPECT_LT(x, 1.0f);
    }
    EXPECT_TRUE(differs);
}

TEST(Synth, LoopingTracksWrapAndOneShotsDropOverruns) {
    Track loop(0.001f, true), once(0.001f, false);
    long n = static_cast<long>(loop.samples.size());
    // Stops the test on a wrong length, because the indexes below rely on n being 44.
    ASSERT_EQ(n, 44);
    // Position 47 wraps to 3 and position -1 to 43 in the loop; in the one-shot track both lie
    // outside 0 to 43 and leave no sample.
    loop.add(n + 3, 1);
    loop.add(-1, 2);
    once.add(n + 3, 1);
    once.add(-1, 2);
    EXPECT_EQ(loop.samples[3], 1);
    EXPECT_EQ(loop.samples[n - 1], 2);
    for (float v : once.samples) EXPECT_EQ(v, 0);
}

double rmsThrough(Biquad f, float freq) {
    double sum = 0;
    const int n = kSampleRate / 10;
    for (int i = 0; i < n; ++i) {
        float y = f.process(std::sin(2 * std::numbers::pi_v<float> * freq * i / kSampleRate));
        // Only the second half counts, so the filter's settling at the start does not distort the
        // level.
        if (i > n / 2) sum += y * y;
    }
    return std::sqrt(sum / (n / 2));
}

TEST(Synth, FiltersPassTheirBandAndCutTheRest) {
    // A sine of amplitude 1 has an RMS of about 0.707, the level expected of a filter that leaves
    // it untouched.
    const double full = std::sqrt(0.5);
    EXPECT_NEAR(rmsThrough(Biquad::lowpass(1000), 100), full, 0.02);
    EXPECT_LT(rmsThrough(Biquad::lowpass(1000), 8000), full * 0.05);
    EXPECT_NEAR(rmsThrough(Biquad::highpass(1000), 8000), full, 0.03);
    EXPECT_LT(rmsThrough(Biquad::highpass(1000), 100), full * 0.05);
    EXPECT_NEAR(rmsThrough(Biquad::bandpass(2000, 2), 2000), full, 0.03);
    EXPECT_LT(rmsThrough(Biquad::bandpass(2000, 2), 200), full * 0.1);
}

TEST(Synth, ToneFollowsItsEnvelopeAndStopsAtItsLength) {
    Track t(0.5f, false);
    tone(t, 0.1f, 440, 440, 1, 0.5f, {0.01f, 0.05f, 0.2f});
    auto peakIn = [&](float from, float to) {
        float p = 0;
        // The end sample is excluded, so the window ending at 0.1 does not touch the tone that
        // starts there.
        for (long i = samplesFor(from); i < samplesFor(to); ++i) p = std::max(p, std::fabs(t.samples[i]));
        return p;
    };
    EXPECT_EQ(peakIn(0, 0.1f), 0);
    EXPECT_NEAR(peakIn(0.1f, 0.12f), 0.5f, 0.02f);
    // One decay time after the attack the level has fallen to about 1/e.
    EXPECT_NEAR(peakIn(0.155f, 0.165f), 0.5f / std::numbers::e_v<float>, 0.03f);
    // The tone starts at 0.1 and lasts 0.2 seconds, so silence is due from 0.3 on.
    EXPECT_EQ(peakIn(0.3f, 0.5f), 0);
}

TEST(Synth, FinishScalesToThePeak) {
    Track t(0.1f, false);
    // The amplitude of 3 lies far above the target, so finish has to scale down here.
    tone(t, 0, 300, 300, 1, 3.0f, {0.001f, 1, 0.1f});
    finish(t, 0.8f);
    float peak = 0;
    for (float v : t.samples) peak = std::max(peak, std::fabs(v));
    EXPECT_NEAR(peak, 0.8f, 1e-4);
    auto pcm = toPcm16(t);
    EXPECT_EQ(pcm.front(), 0);
}

TEST(Encode, WavLayoutIsLittleEndianPcm) {
    std::string wav = encodeWav({1, -2, 0x1234}, 22050);
    // A 44-byte header plus three samples of two bytes gives 50; the RIFF size field leaves out
    // its first 8 bytes and so holds 42.
    ASSERT_EQ(wav.size(), 44u + 6);
    const unsigned char expected[] = {'R', 'I', 'F',  'F',  42, 0, 0, 0,    'W',  'A',  'V', 'E',  'f',
                                      'm', 't', ' ',  16,   0,  0, 0, 1,    0,    1,    0,   0x22, 0x56,
                                      0,   0,   0x44, 0xAC, 0,  0, 2, 0,    16,   0,    'd', 'a',  't',
                                      'a', 6,   0,    0,    0,  1, 0, 0xFE, 0xFF, 0x34, 0x12};
    // The cast matters where char is signed: byte 0xFE would otherwise compare as -2.
    for (size_t i = 0; i < sizeof expected; ++i)
        EXPECT_EQ(static_cast<unsigned char>(wav[i]), expected[i]) << "byte " << i;
}

}  // namespace
