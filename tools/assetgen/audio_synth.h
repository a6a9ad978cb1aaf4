// A small synthesiser kit for the generated sounds: oscillators, envelopes,
// filters, echo and reverb, and the finishing touches (fades, soft limiting,
// peak levels). Everything is deterministic: noise comes from a seeded
// generator, never from the clock.
#pragma once

#include <cstdint>
#include <vector>

#include "random.h"

namespace synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

float MidiHz(float note);
float DbGain(float db);

// Oscillators keep a phase in cycles; saw and pulse are band-limited with
// polyBLEP so high notes and sweeps do not fizz with aliasing.
class Osc {
public:
    explicit Osc(double phase = 0.0) : phase_(phase) {}
    float Sine(float hz);
    float SinePm(float hz, float pm);  // phase-modulated sine, pm in cycles (FM voices)
    float Saw(float hz);
    float Pulse(float hz, float width = 0.5f);
    float Triangle(float hz);
private:
    double Step(float hz);
    double phase_;
};

// Envelopes evaluated at time t (seconds) since the note began.
float Adsr(float t, float gate, float attack, float decay, float sustain, float release);
float Perc(float t, float attack, float decay);  // fast attack, exponential fall
float Ramp(float t, float t0, float t1, float v0, float v1);   // linear, clamped
float ExpRamp(float t, float t0, float t1, float v0, float v1);  // geometric, clamped (for pitches)

class OnePole {
public:
    float Lowpass(float x, float hz);
    float Highpass(float x, float hz) { return x - Lowpass(x, hz); }
private:
    float z_ = 0.0f;
};

// State-variable filter (trapezoidal), stable under fast cutoff sweeps.
class Svf {
public:
    struct Out { float low, band, high; };
    void Set(float hz, float q);
    Out Process(float x);
    float Low(float x, float hz, float q) { Set(hz, q); return Process(x).low; }
    float Band(float x, float hz, float q) { Set(hz, q); return Process(x).band; }
    float High(float x, float hz, float q) { Set(hz, q); return Process(x).high; }
private:
    float k_ = 1.0f, a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f, ic1_ = 0.0f, ic2_ = 0.0f;
    float lastHz_ = -1.0f, lastQ_ = -1.0f;
};

// Feedback echo with a damped loop.
class Echo {
public:
    Echo(float seconds, float feedback, float dampHz);
    float Process(float x);
private:
    std::vector<float> buf_;
    std::size_t pos_ = 0;
    float feedback_, dampHz_;
    OnePole damp_;
};

// Stereo reverb: parallel damped combs into series all-passes per channel,
// the right channel slightly longer for width.
class Reverb {
public:
    Reverb(float size, float damping);
    void Process(float in, float& outL, float& outR);
private:
    struct Comb { std::vector<float> buf; std::size_t pos = 0; float store = 0.0f; };
    struct Allpass { std::vector<float> buf; std::size_t pos = 0; };
    float RunComb(Comb& c, float x) const;
    static float RunAllpass(Allpass& a, float x);
    std::vector<Comb> combsL_, combsR_;
    std::vector<Allpass> allL_, allR_;
    float feedback_, damping_;
};

// Finishing for a block of samples (interleaved when channels > 1).
void Fade(std::vector<float>& s, int channels, float inSeconds, float outSeconds);
void RemoveDc(std::vector<float>& s, int channels);
void SoftLimit(std::vector<float>& s, float drive);  // tanh curve, peak kept near 1
void SetPeak(std::vector<float>& s, float peakDb);
float Peak(const std::vector<float>& s);

}  // namespace synth
