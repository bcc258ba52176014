// A small synthesizer for the game's sounds: a float mix buffer that voices
// are rendered into, a few oscillators and envelopes, and the conversion to a
// 16-bit clip. Voices keep their own phase, so pitch glides stay smooth.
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
    explicit Mix(double seconds) : samples_(static_cast<size_t>(seconds * kRate + 0.5), 0.0f) {}
    size_t size() const { return samples_.size(); }
    double seconds() const { return samples_.size() / kRate; }

    // Adds voice(t) for `length` seconds from `start`; t counts from 0. A voice
    // that would run past the end is cut with a short fade, so that a loop's
    // last sample meets its first.
    template <class Voice>
    void add(double start, double length, Voice&& voice, float gain = 1);
    // The clip, scaled so its loudest sample is `peak` of full scale.
    platform::AudioClipPtr toClip(std::string name, float peak) const;

  private:
    std::vector<float> samples_;
};

// Phase-accumulating oscillator: call with the current frequency each sample.
class Osc {
  public:
    float sine(double hz) { return static_cast<float>(std::sin(advance(hz))); }
    float triangle(double hz) {
        double p = advance(hz) / kTwoPi;
        return static_cast<float>(4 * std::fabs(p - std::floor(p + 0.5)) - 1);
    }
    // A square softened to its first three odd harmonics: bright, not harsh.
    float softSquare(double hz) {
        double p = advance(hz);
        return static_cast<float>((std::sin(p) + std::sin(3 * p) / 3 + std::sin(5 * p) / 5) * 0.8);
    }

  private:
    double advance(double hz) {
        double now = phase_;
        phase_ = std::fmod(phase_ + kTwoPi * hz / kRate, kTwoPi);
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
