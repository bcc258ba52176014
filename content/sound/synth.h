// A small synthesizer for the game's sounds: a float mix buffer that voices
// are rendered into, a few oscillators and envelopes, and the conversion to
// 16-bit samples. Voices keep their own phase, so pitch glides stay smooth.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace content::synth {

constexpr double kRate = platform::AudioClip::kSampleRate;
constexpr double kTwoPi = 6.283185307179586;

class Mix {
  public:
    static size_t framesOf(double seconds) { return static_cast<size_t>(seconds * kRate + 0.5); }
    explicit Mix(double seconds) : samples_(framesOf(seconds), 0.0f) {}
    size_t size() const { return samples_.size(); }
    double seconds() const { return samples_.size() / kRate; }

    // Adds voice(t) for `length` seconds from `start`; t counts from 0. A voice
    // that would run past the end is cut with a short fade, so that a loop's
    // last sample meets its first.
    template <class Voice>
    void add(double start, double length, Voice&& voice, float gain = 1);
    // The mix in 16 bits, scaled so its loudest sample is `peak` of full scale.
    std::vector<int16_t> toSamples(float peak) const;

  private:
    std::vector<float> samples_;
};

// Phase-accumulating oscillator: call with the current frequency each sample.
class Osc {
  public:
    float sine(double hz) { return fastSin(advance(hz)); }
    float triangle(double hz) {
        double p = advance(hz) / kTwoPi;
        return static_cast<float>(4 * std::fabs(p - std::floor(p + 0.5)) - 1);
    }
    // A square softened to its first three odd harmonics: bright, not harsh.
    float softSquare(double hz) {
        // sin 3p and sin 5p from sin p alone (multiple-angle forms).
        float s = fastSin(advance(hz)), s2 = s * s;
        float s3 = s * (3 - 4 * s2), s5 = s * (5 - 20 * s2 + 16 * s2 * s2);
        return (s + s3 / 3 + s5 / 5) * 0.8f;
    }

    // sin of a phase in [0, 2 pi): folded into [-pi/2, pi/2] and a Taylor
    // series to x^9 there (error below 4e-6, far under one 16-bit step).
    static float fastSin(double phase) {
        double x = phase > 3.141592653589793 ? phase - kTwoPi : phase;
        if (x > 1.5707963267948966) x = 3.141592653589793 - x;
        if (x < -1.5707963267948966) x = -3.141592653589793 - x;
        double x2 = x * x;
        return static_cast<float>(
            x * (1 + x2 * (-1 / 6.0 + x2 * (1 / 120.0 + x2 * (-1 / 5040.0 + x2 / 362880.0)))));
    }

  private:
    double advance(double hz) {
        double now = phase_;
        phase_ += kTwoPi * hz / kRate;
        if (phase_ >= kTwoPi) phase_ -= kTwoPi * std::floor(phase_ / kTwoPi);
        return now;
    }
    double phase_ = 0;
};

// White noise from a fixed seed, so every run makes the same clips.
class Noise {
  public:
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ / 4294967295.0 * 2 - 1);
    }

  private:
    uint32_t state_ = 0x9E3779B9u;
};

// One-pole low-pass; `hz` is the corner frequency.
class LowPass {
  public:
    explicit LowPass(double hz) : k_(static_cast<float>(1 - std::exp(-kTwoPi * hz / kRate))) {}
    float operator()(float x) { return y_ += k_ * (x - y_); }

  private:
    float k_, y_ = 0;
};

// A fast linear attack then an exponential decay with time constant `decay`.
inline float pluck(double t, double attack, double decay) {
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / decay));
}

// Fades the last `release` seconds of a note of `length` to zero.
inline float release(double t, double length, double release) {
    double left = length - t;
    return left >= release ? 1.0f : static_cast<float>(std::max(left, 0.0) / release);
}

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
inline double noteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

template <class Voice>
void Mix::add(double start, double length, Voice&& voice, float gain) {
    size_t from = static_cast<size_t>(start * kRate);
    if (from >= samples_.size()) return;
    size_t count = static_cast<size_t>(length * kRate);
    const double cut = 0.004;  // seconds of fade where the mix ends a voice
    bool cutShort = from + count > samples_.size();
    if (cutShort) count = samples_.size() - from;
    const double kept = count / kRate;
    for (size_t i = 0; i < count; ++i) {
        double t = i / kRate;
        float s = voice(t) * gain;
        if (cutShort) s *= release(t, kept, cut);
        samples_[from + i] += s;
    }
}

}  // namespace content::synth
