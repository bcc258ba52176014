/*
 * Composes five short sounds from oscillators, noise and envelopes, and lays the clips out in cue
 * tables. Each synthesize function hands lazyClip a composer, which runs later on a fresh Mix that
 * is then converted to 16 bits. The helpers from bell to hat each add one note or hit to that Mix,
 * and the music sums many of them. Because the finished mix is scaled to a set peak, gains inside
 * a composer matter only relative to one another.
 */
#include "content/sound/sound_clips.h"

#include <memory>

#include "content/sound/synth.h"

namespace content {

using namespace synth;

namespace {

// 120 beats a minute, four bars of I-V-vi-IV in C.
constexpr double kBeat = 0.5;

struct Chord {
    int bass;
    int tones[3];
};
// The tones are inverted so that all four chords stay between notes 59 and 69, and the arpeggio
// moves little from bar to bar.
constexpr Chord kChords[4] = {
    {36, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}}};

struct Note {
    double beat;
    int midi;
    double beats;
};
// Beats count from the start of the clip, not of the bar. The last note starts at beat 15 and
// lasts 0.8, so it ends at 7.9 s and leaves 0.1 s before the loop restarts.
constexpr Note kMelody[] = {
    {0, 76, 1},  {1, 79, 0.5}, {1.5, 81, 0.5}, {2, 79, 1},      {3, 76, 1},
    {4, 74, 1},  {5, 79, 1},   {6, 74, 0.5},   {6.5, 71, 0.5},  {7, 74, 1},
    {8, 72, 1},  {9, 76, 1},   {10, 81, 0.5},  {10.5, 79, 0.5}, {11, 76, 1},
    {12, 77, 1}, {13, 76, 1},  {14, 72, 1},    {15, 74, 0.8},
};

void bell(Mix& mix, double start, double length, int midi, float gain) {
    // One oscillator per partial, since each sine call advances its phase; a shared one would move
    // three times per sample.
    Osc a, b, c;
    double hz = noteHz(midi);
    mix.add(
        start, length,
        [=](double t) mutable {
            float tone = a.sine(hz) + 0.3f * b.sine(2 * hz) + 0.08f * c.sine(3 * hz);
            // After 0.5 s pluck has only decayed to about 0.21, so release is what brings the note
            // to zero without a click.
            return tone * pluck(t, 0.004, 0.32) * release(t, length, 0.04);
        },
        gain);
}

void pluckNote(Mix& mix, double start, double length, int midi, float gain) {
    Osc o;
    LowPass soften(2400);
    double hz = noteHz(midi);
    mix.add(
        start, length,
        [=](double t) mutable {
            return soften(o.softSquare(hz)) * pluck(t, 0.003, 0.09) * release(t, length, 0.02);
        },
        gain);
}

void bassNote(Mix& mix, double start, double length, int midi, float gain) {
    Osc a, b;
    double hz = noteHz(midi);
    mix.add(
        start, length,
        [=](double t) mutable {
            return (a.sine(hz) + 0.25f * b.triangle(hz)) * pluck(t, 0.005, 0.28) *
                   release(t, length, 0.03);
        },
        gain);
}

void kick(Mix& mix, double start, float gain) {
    Osc o;
    mix.add(
        start, 0.28,
        [=](double t) mutable {
            // The pitch drops from 155 Hz towards 45 Hz; at 0.03 s it is about 85 Hz.
            double hz = 45 + 110 * std::exp(-t / 0.03);
            return o.sine(hz) * pluck(t, 0.002, 0.09) * release(t, 0.28, 0.03);
        },
        gain);
}

void snare(Mix& mix, double start, float gain) {
    Noise n;
    LowPass high(5200), low(900);
    Osc body;
    mix.add(
        start, 0.18,
        [=](double t) mutable {
            float x = n.next();
            // Both filters must take the same noise sample: their difference keeps roughly the
            // band from 900 to 5200 Hz.
            float band = high(x) - low(x);
            float tone = 0.5f * body.sine(190) * pluck(t, 0.001, 0.04);
            return (band * pluck(t, 0.001, 0.05) + tone) * release(t, 0.18, 0.02);
        },
        gain);
}

void hat(Mix& mix, double start, float gain) {
    Noise n;
    LowPass low(7000);
    mix.add(
        start, 0.06,
        [=](double t) mutable {
            float x = n.next();
            return (x - low(x)) * pluck(t, 0.0005, 0.015) * release(t, 0.06, 0.01);
        },
        gain);
}

// A clip of `seconds` whose samples `compose` mixes when they are first
// read, scaled to `peak`.
platform::AudioClipPtr lazyClip(const char* name, double seconds, float peak,
                                void (*compose)(Mix&)) {
    // The frame count comes from the same framesOf that sizes the Mix, so the announced length
    // matches the samples. compose is a plain function pointer, so the lambdas passed in cannot
    // capture anything.
    return std::make_shared<platform::AudioClip>(name, Mix::framesOf(seconds), [=] {
        Mix mix(seconds);
        compose(mix);
        return mix.toSamples(peak);
    });
}

}  // namespace

platform::AudioClipPtr synthesizeMusic() {
    return lazyClip("music", 16 * kBeat, 0.6f, [](Mix& mix) {
        for (int bar = 0; bar < 4; ++bar) {
            const Chord& chord = kChords[bar];
            // A bar lasts 2 s, so the bars start at 0, 2, 4 and 6 s.
            double at = bar * 4 * kBeat;
            for (double b : {0.0, 1.5, 2.0})
                bassNote(mix, at + b * kBeat, 0.45, chord.bass, 0.5f);
            static constexpr int kArp[8] = {0, 1, 2, 1, 0, 1, 2, 1};
            for (int i = 0; i < 8; ++i)
                pluckNote(mix, at + i * kBeat / 2, 0.22, chord.tones[kArp[i]], 0.12f);
            kick(mix, at, 0.7f);
            kick(mix, at + 2 * kBeat, 0.7f);
            snare(mix, at + kBeat, 0.22f);
            snare(mix, at + 3 * kBeat, 0.22f);
            for (int i = 0; i < 4; ++i)
                hat(mix, at + (i + 0.5) * kBeat, 0.12f);
        }
        for (const Note& n : kMelody)
            bell(mix, n.beat * kBeat, n.beats * kBeat, n.midi, 0.28f);
    });
}

platform::AudioClipPtr synthesizeButton() {
    return lazyClip("button", 0.09, 0.7f, [](Mix& mix) {
        Osc o;
        // Capturing by reference is enough here, as add runs the voice to its end before it
        // returns.
        mix.add(0, 0.09, [&](double t) {
            double hz = 880 + 760 * std::exp(-t / 0.012);
            return o.sine(hz) * pluck(t, 0.001, 0.02) * release(t, 0.09, 0.015);
        });
        Noise n;
        LowPass soften(6000);
        mix.add(0, 0.006, [&](double t) {
            return 0.35f * soften(n.next()) * pluck(t, 0.0005, 0.002) * release(t, 0.006, 0.004);
        });
    });
}

platform::AudioClipPtr synthesizeNextArrow() {
    return lazyClip("next", 0.1, 0.55f, [](Mix& mix) {
        for (auto [start, hz] : {std::pair{0.0, 1320.0}, std::pair{0.045, 1760.0}}) {
            Osc o;
            // The explicit copy of hz is needed because C++17 lambdas cannot capture a structured
            // binding. The second tick starts just as the first ends.
            mix.add(start, 0.045, [&, hz = hz](double t) {
                return o.triangle(hz) * pluck(t, 0.001, 0.012) * release(t, 0.045, 0.008);
            });
        }
    });
}

platform::AudioClipPtr synthesizeEat() {
    return lazyClip("eat", 0.13, 0.6f, [](Mix& mix) {
        Osc a, b;
        mix.add(0, 0.13, [&](double t) {
            // Rises from 300 Hz towards 1100 Hz, passing about 806 Hz at 0.025 s.
            double hz = 300 + 800 * (1 - std::exp(-t / 0.025));
            return (a.sine(hz) + 0.15f * b.sine(2 * hz)) * pluck(t, 0.003, 0.035) *
                   release(t, 0.13, 0.03);
        });
    });
}

platform::AudioClipPtr synthesizeMatchEnd() {
    constexpr double kLength = 1.4;
    return lazyClip("match end", kLength, 0.7f, [](Mix& mix) {
        Osc lead, sub;
        LowPass soften(2600);
        mix.add(0, kLength, [&](double t) {
            // Falls 1.6 octaves a second, from 660 Hz to about 140 Hz at the end, with a vibrato
            // of 1.8 percent six times a second.
            double hz = 660 * std::pow(2.0, -1.6 * t) * (1 + 0.018 * std::sin(kTwoPi * 6 * t));
            float tone = soften(lead.softSquare(hz)) + 0.4f * sub.sine(hz / 2);
            return tone * std::min(1.0f, static_cast<float>(t / 0.02)) * release(t, kLength, 0.55);
        });
    });
}

SoundSet synthesizeSounds() {
    // The order must follow SoundSet's fields; they share one type, so a swap would still compile.
    return {synthesizeMusic(), synthesizeButton(), synthesizeNextArrow(), synthesizeEat(),
            synthesizeMatchEnd()};
}

std::vector<platform::AudioClipPtr> menuCueTable(const SoundSet& s) {
    std::vector<platform::AudioClipPtr> table(9);
    table[0] = s.music;
    table[1] = s.button;
    table[2] = s.nextArrow;
    return table;
}

std::vector<platform::AudioClipPtr> matchCueTable(const SoundSet& s) {
    std::vector<platform::AudioClipPtr> table(7);
    table[0] = s.music;
    table[1] = s.button;
    // Slot 2 differs from the menu's, so cue numbers cannot be carried over between the tables.
    table[2] = s.matchEnd;
    table[4] = s.eat;
    return table;
}

}  // namespace content
