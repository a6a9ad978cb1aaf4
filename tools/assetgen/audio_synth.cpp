/*
 * Signal-processing building blocks shared by the generator, all at the rate kRate: pitch and
 * level conversions, phase-accumulating oscillators with step smoothing, envelope and ramp
 * functions, filters, a delay echo, a comb-and-allpass reverb, and whole-buffer finishing steps.
 * Oscillators, filters, Echo and Reverb keep state and yield one sample per call, so they must be
 * called once per sample, in order. The buffer functions work in place on interleaved samples.
 */
#include "audio_synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

// MIDI 69 is 440 Hz and each semitone is a factor of 2^(1/12), so 60 gives about 261.6 Hz.
float MidiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// Decibels to a linear factor: -6 dB is about 0.501.
float DbGain(float db) { return std::pow(10.0f, db / 20.0f); }

namespace {

// Correction that rounds off a saw or pulse step within one sample of it.
double PolyBlep(double t, double dt) {
    // t is the phase in cycles and dt the phase step; just after a wrap the correction runs from
    // -1 to 0, just before it from 0 to 1, and it is zero elsewhere.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

double Osc::Step(float hz) {
    // Clamping to 0.49 cycles per sample keeps the step under half a cycle, so one subtraction
    // always wraps it; a negative frequency freezes the phase.
    const double dt = std::clamp(static_cast<double>(hz) / kRate, 0.0, 0.49);
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return dt;
}

float Osc::Sine(float hz) {
    // Each waveform reads the phase before advancing it.
    const float v = static_cast<float>(std::sin(2.0 * kPi * phase_));
    Step(hz);
    return v;
}

float Osc::SinePm(float hz, float pm) {
    const float v = static_cast<float>(std::sin(2.0 * kPi * (phase_ + pm)));
    Step(hz);
    return v;
}

float Osc::Saw(float hz) {
    const double t = phase_;
    const double dt = Step(hz);
    // The floor on dt keeps the correction from dividing by zero at 0 Hz.
    return static_cast<float>(2.0 * t - 1.0 - PolyBlep(t, std::max(dt, 1e-9)));
}

float Osc::Pulse(float hz, float width) {
    const double t = phase_;
    const double dt = std::max(Step(hz), 1e-9);
    double v = t < width ? 1.0 : -1.0;
    v += PolyBlep(t, dt);
    // The second correction treats the falling edge at t = width as if it were a wrap.
    v -= PolyBlep(std::fmod(t + 1.0 - width, 1.0), dt);
    // With width 0.25 the raw wave averages -0.5, so the output swings between 1.5 and -0.5.
    return static_cast<float>(v - (2.0 * width - 1.0));  // zero mean at any width
}

float Osc::Triangle(float hz) {
    const double t = phase_;
    Step(hz);
    // Rises from -1 at phase 0 to 1 at 0.5 and falls back; it has no jump, so it needs no
    // correction.
    return static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t);
}

float Adsr(float t, float gate, float attack, float decay, float sustain, float release) {
    // Linear rise to 1 over attack, then exponential settling toward sustain with time constant
    // decay.
    auto held = [&](float u) {
        if (u < attack) return u / attack;
        return sustain + (1.0f - sustain) * std::exp(-(u - attack) / decay);
    };
    if (t < 0.0f) return 0.0f;
    if (t < gate) return held(t);
    const float after = t - gate;
    if (after >= release * 6.0f) return 0.0f;
    // Release starts from the level the gate reached, even mid-attack, decays with time constant
    // release, and is also faded linearly so it reaches exactly zero at six time constants.
    return held(gate) * std::exp(-after / release) * std::clamp(1.0f - after / (release * 6.0f), 0.0f, 1.0f);
}

float Perc(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

float Ramp(float t, float t0, float t1, float v0, float v1) {
    if (t <= t0) return v0;
    if (t >= t1) return v1;
    return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
}

float ExpRamp(float t, float t0, float t1, float v0, float v1) {
    if (t <= t0) return v0;
    if (t >= t1) return v1;
    // Geometric interpolation: 100 to 1000 passes about 316 at the midpoint; v0 and v1 must be
    // nonzero and of the same sign.
    return v0 * std::pow(v1 / v0, (t - t0) / (t1 - t0));
}

float OnePole::Lowpass(float x, float hz) {
    // The coefficient is the fraction of the gap to the input closed each sample, so 0 Hz holds
    // the output still.
    const float a = 1.0f - std::exp(-2.0f * static_cast<float>(kPi) * std::min(hz, 20000.0f) / kRate);
    z_ += a * (x - z_);
    return z_;
}

void Svf::Set(float hz, float q) {
    // Coefficients are cached, so calling Set on every sample costs little while the settings stay
    // the same.
    if (hz == lastHz_ && q == lastQ_) return;
    lastHz_ = hz;
    lastQ_ = q;
    // The tangent prewarps the cutoff, clamped to 10..20000 Hz; q must be nonzero because k is its
    // reciprocal.
    const float g = std::tan(static_cast<float>(kPi) * std::clamp(hz, 10.0f, 20000.0f) / kRate);
    k_ = 1.0f / q;
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

Svf::Out Svf::Process(float x) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    // In order: the lowpass, bandpass and highpass outputs.
    return {v2, v1, x - k_ * v1 - v2};
}

Echo::Echo(float seconds, float feedback, float dampHz)
    : buf_(std::max<std::size_t>(1, static_cast<std::size_t>(seconds * kRate))),
      feedback_(feedback),
      dampHz_(dampHz) {}

float Echo::Process(float x) {
    const float delayed = buf_[pos_];
    // Only the delayed signal is returned. Each repeat is lowpassed and scaled by feedback, so at
    // 0.35 the repeats fall to 0.35, then 0.12, darker each time.
    buf_[pos_] = x + damp_.Lowpass(delayed, dampHz_) * feedback_;
    pos_ = (pos_ + 1) % buf_.size();
    return delayed;
}

// A size of 0.8 gives comb feedback 0.924.
Reverb::Reverb(float size, float damping) : feedback_(0.7f + 0.28f * size), damping_(damping) {
    static const int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491};
    static const int kAllpasses[] = {556, 441, 341};
    constexpr int kSpread = 23;
    for (int len : kCombs) {
        combsL_.push_back({std::vector<float>(len, 0.0f)});
        // Right lines are 23 samples longer so the two channels decorrelate.
        combsR_.push_back({std::vector<float>(len + kSpread, 0.0f)});
    }
    for (int len : kAllpasses) {
        allL_.push_back({std::vector<float>(len, 0.0f)});
        allR_.push_back({std::vector<float>(len + kSpread, 0.0f)});
    }
}

float Reverb::RunComb(Comb& c, float x) const {
    const float out = c.buf[c.pos];
    // store is a one-pole lowpass in the comb's feedback path, so higher damping darkens the tail.
    c.store = out * (1.0f - damping_) + c.store * damping_;
    c.buf[c.pos] = x + c.store * feedback_;
    if (++c.pos == c.buf.size()) c.pos = 0;
    return out;
}

float Reverb::RunAllpass(Allpass& a, float x) {
    const float delayed = a.buf[a.pos];
    const float out = delayed - x;
    a.buf[a.pos] = x + delayed * 0.5f;
    if (++a.pos == a.buf.size()) a.pos = 0;
    return out;
}

void Reverb::Process(float in, float& outL, float& outR) {
    // Mono in, stereo out: the input is scaled down because six high-feedback combs are summed per
    // side before the allpasses run in series.
    const float x = in * 0.05f;
    float l = 0.0f, r = 0.0f;
    for (Comb& c : combsL_) l += RunComb(c, x);
    for (Comb& c : combsR_) r += RunComb(c, x);
    for (Allpass& a : allL_) l = RunAllpass(a, l);
    for (Allpass& a : allR_) r = RunAllpass(a, r);
    outL = l;
    outR = r;
}

void Fade(std::vector<float>& s, int channels, float inSeconds, float outSeconds) {
    const std::size_t frames = s.size() / channels;
    const std::size_t in = std::min(frames, static_cast<std::size_t>(inSeconds * kRate));
    const std::size_t out = std::min(frames, static_cast<std::size_t>(outSeconds * kRate));
    // Both fades are linear and clamped to the length; if they overlap both apply, and the last
    // frame ends at zero.
    for (std::size_t f = 0; f < in; ++f)
        for (int c = 0; c < channels; ++c) s[f * channels + c] *= static_cast<float>(f) / in;
    for (std::size_t f = 0; f < out; ++f)
        for (int c = 0; c < channels; ++c) s[(frames - 1 - f) * channels + c] *= static_cast<float>(f) / out;
}

void RemoveDc(std::vector<float>& s, int channels) {
    for (int c = 0; c < channels; ++c) {
        float prevIn = 0.0f, prevOut = 0.0f;
        for (std::size_t i = c; i < s.size(); i += channels) {
            // First-order DC blocker; each channel of the interleaved buffer is filtered on its
            // own, starting from zero state.
            const float out = s[i] - prevIn + 0.9995f * prevOut;
            prevIn = s[i];
            prevOut = out;
            s[i] = out;
        }
    }
}

float Peak(const std::vector<float>& s) {
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

void SoftLimit(std::vector<float>& s, float drive) {
    const float peak = Peak(s);
    if (peak <= 0.0f) return;
    const float norm = std::tanh(drive);
    // The peak maps to exactly 1 and smaller values bend upward: with drive 1.3 a half-peak sample
    // becomes about 0.66. Silent buffers are left as they are.
    for (float& v : s) v = std::tanh(drive * v / peak) / norm;
}

void SetPeak(std::vector<float>& s, float peakDb) {
    const float peak = Peak(s);
    if (peak <= 0.0f) return;
    // Scales so the largest magnitude equals the target level.
    const float gain = DbGain(peakDb) / peak;
    for (float& v : s) v *= gain;
}

}  // namespace synth
