/*
 * Turns a voice and a note into a mono buffer at kRate and gives each voice its mix settings.
 * PlayNote and PlayDrum pick a private renderer. Each renderer builds fresh oscillators, filters
 * and a seeded noise source, then hands Render a per-sample lambda that holds them by reference,
 * so their state advances in time order. Melodic voices last the gate plus a release tail; drums
 * have fixed lengths.
 */
#include "audio_voices.h"

#include <algorithm>
#include <cmath>

#include "audio_synth.h"

using namespace synth;

namespace music {

// The statics live past the call, so the returned reference stays valid; a value the switch does
// not match gets the lead's mix.
const VoiceMix& MixOf(Voice voice) {
    //                                 pan    reverb echo  level
    static const VoiceMix kLead       {0.05f, 0.25f, 0.25f, 0.20f};
    static const VoiceMix kSquare     {-0.05f, 0.2f, 0.25f, 0.16f};
    static const VoiceMix kBell       {-0.25f, 0.35f, 0.2f, 0.22f};
    static const VoiceMix kBrass      {0.2f, 0.25f, 0.0f, 0.09f};
    static const VoiceMix kPad        {0.0f, 0.45f, 0.0f, 0.05f};
    static const VoiceMix kStrings    {0.0f, 0.5f, 0.0f, 0.05f};
    static const VoiceMix kPluck      {0.35f, 0.2f, 0.35f, 0.10f};
    static const VoiceMix kBass       {0.0f, 0.02f, 0.0f, 0.24f};
    static const VoiceMix kGrowl      {0.0f, 0.05f, 0.0f, 0.17f};
    static const VoiceMix kKick       {0.0f, 0.03f, 0.0f, 0.6f};
    static const VoiceMix kSnare      {0.05f, 0.22f, 0.0f, 0.32f};
    static const VoiceMix kClap       {-0.08f, 0.25f, 0.0f, 0.28f};
    static const VoiceMix kHat        {0.3f, 0.04f, 0.0f, 0.10f};
    static const VoiceMix kOpenHat    {0.3f, 0.1f, 0.0f, 0.10f};
    static const VoiceMix kCrash      {-0.35f, 0.2f, 0.0f, 0.13f};
    static const VoiceMix kTom        {-0.2f, 0.2f, 0.0f, 0.4f};
    static const VoiceMix kTaiko      {0.0f, 0.35f, 0.0f, 0.55f};
    switch (voice) {
        case Voice::Lead: return kLead;
        case Voice::Square: return kSquare;
        case Voice::Bell: return kBell;
        case Voice::Brass: return kBrass;
        case Voice::Pad: return kPad;
        case Voice::Strings: return kStrings;
        case Voice::Pluck: return kPluck;
        case Voice::Bass: return kBass;
        case Voice::Growl: return kGrowl;
        case Voice::Kick: return kKick;
        case Voice::Snare: return kSnare;
        case Voice::Clap: return kClap;
        case Voice::Hat: return kHat;
        case Voice::OpenHat: return kOpenHat;
        case Voice::Crash: return kCrash;
        case Voice::Tom: return kTom;
        case Voice::Taiko: return kTaiko;
    }
    return kLead;
}

namespace {

// Renders seconds of f(t) into a buffer.
template <typename F>
std::vector<float> Render(float seconds, F&& f) {
    // One extra sample holds the end point: 2.0 s gives 88201 samples, the last at t = 2.0.
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate) + 1);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = f(static_cast<float>(i) / kRate);
    return out;
}

// Delayed, gently growing vibrato as a pitch factor.
float Vibrato(Osc& lfo, float t, float depthCents) {
    // Depth grows linearly from zero at 0.18 s to full at 0.48 s, so at 0.33 s an 18-cent depth is
    // 9 cents; 2^(cents/1200) turns it into a frequency factor near 1.
    const float depth = depthCents * std::clamp((t - 0.18f) / 0.3f, 0.0f, 1.0f);
    return std::pow(2.0f, depth * lfo.Sine(5.5f) / 1200.0f);
}

std::vector<float> Lead(float hz, float gate) {
    Osc a, b(0.3), sub(0.1), lfo;
    Svf f;
    // Melodic voices render the gate plus six release times, here 6 × 0.09 s, so the ADSR release
    // has room to fade.
    return Render(gate + 6.0f * 0.09f, [&](float t) {
        const float p = hz * Vibrato(lfo, t, 18.0f);
        const float raw = a.Saw(p * 1.004f) + b.Saw(p * 0.996f) + sub.Pulse(p * 0.5f, 0.5f) * 0.4f;
        // At 440 Hz with the Perc at 1 the cutoff is 440 × 8.5 = 3740 Hz, falling toward 440 × 2.5
        // = 1100 Hz; the cap holds high notes at 12 kHz.
        const float cutoff = std::min(12000.0f, p * (2.5f + 6.0f * Perc(t, 0.005f, 0.25f)));
        return f.Low(raw, cutoff, 1.1f) * Adsr(t, gate, 0.008f, 0.25f, 0.75f, 0.09f) * 0.5f;
    });
}

std::vector<float> Square(float hz, float gate) {
    Osc a, b(0.5), lfo;
    OnePole f;
    return Render(gate + 6.0f * 0.07f, [&](float t) {
        const float p = hz * Vibrato(lfo, t, 14.0f);
        const float raw = a.Pulse(p, 0.25f) + b.Pulse(p * 1.003f, 0.5f) * 0.5f;
        return f.Lowpass(raw, 5000.0f) * Adsr(t, gate, 0.004f, 0.15f, 0.6f, 0.07f) * 0.6f;
    });
}

std::vector<float> Bell(float hz, float gate) {
    Osc car, mod, car2, mod2;
    // The bright strike partial fades out on high notes, where it would alias.
    const float strike = std::clamp((9000.0f - hz * 3.0f) / 3000.0f, 0.0f, 1.0f) * 0.3f;
    // strike is 0.3 up to 2000 Hz, 0.15 at 2500 Hz and zero from 3000 Hz; soften is 1 up to 1000
    // Hz, 0.5 at 2000 Hz and 0.35 from about 2857 Hz.
    const float soften = std::clamp(1000.0f / hz, 0.35f, 1.0f);  // high bells ring purer
    return Render(gate + 6.0f * 0.25f, [&](float t) {
        // The FM index falls from (0.25 + 1.2) × soften toward 0.25 × soften as the Perc fades,
        // giving a bright strike and a near-sine ring.
        const float idx = (0.25f + 1.2f * Perc(t, 0.001f, 0.25f)) * soften;
        const float body = car.SinePm(hz, mod.Sine(hz * 2.0f) * idx);
        const float tine = car2.SinePm(hz * 3.0f, mod2.Sine(hz * 3.0f) * 0.4f) * Perc(t, 0.001f, 0.08f) * strike;
        // With sustain 1.0 and a 10 s decay the ADSR only gates the note and adds its release; the
        // 1 s Perc shapes the ring's fall.
        return (body + tine) * Perc(t, 0.002f, 1.0f) * Adsr(t, gate, 0.001f, 10.0f, 1.0f, 0.25f);
    });
}

std::vector<float> Brass(float hz, float gate) {
    Osc a, b(0.33), c(0.66);
    Svf f;
    return Render(gate + 6.0f * 0.12f, [&](float t) {
        const float raw = a.Saw(hz) + b.Saw(hz * 1.006f) + c.Saw(hz * 0.994f);
        // swell climbs from 0.3 to about 0.93 by 60 ms, then settles toward 0.6, so for 220 Hz the
        // cutoff peaks near 220 × 5.8 ≈ 1285 Hz and settles near 924 Hz.
        const float swell = Ramp(t, 0.0f, 0.06f, 0.3f, 1.0f) * (0.6f + 0.4f * std::exp(-t / 0.3f));
        return f.Low(raw, std::min(9000.0f, hz * (1.2f + 5.0f * swell)), 0.9f) *
               Adsr(t, gate, 0.03f, 0.3f, 0.75f, 0.12f);
    });
}

// Detuned saw ensemble; strings are darker and slower.
std::vector<float> Ensemble(float hz, float gate, float attack, float cutoff, float release) {
    // Spread start phases keep the saws from lining up at t = 0; kDetune sits about 15 and 5 cents
    // either side of the note.
    Osc o[4] = {Osc(0.0), Osc(0.27), Osc(0.51), Osc(0.77)};
    static const float kDetune[4] = {0.9915f, 0.997f, 1.003f, 1.0085f};
    Osc lfo;
    Svf f;
    return Render(gate + release * 6.0f, [&](float t) {
        float raw = 0.0f;
        for (int i = 0; i < 4; ++i) raw += o[i].Saw(hz * kDetune[i]);
        // The cutoff drifts ±15% at 0.3 Hz: the Pad's 1800 Hz swings from 1530 to 2070 Hz.
        const float c = cutoff * (1.0f + 0.15f * lfo.Sine(0.3f));
        return f.Low(raw, c, 0.8f) * Adsr(t, gate, attack, 1.0f, 0.85f, release);
    });
}

std::vector<float> Pluck(float hz, float gate) {
    Osc a, b(0.2);
    Svf f;
    return Render(gate + 0.5f, [&](float t) {
        const float raw = a.Pulse(hz, 0.3f) + b.Saw(hz * 1.002f) * 0.5f;
        const float cutoff = std::min(12000.0f, hz * (1.5f + 10.0f * Perc(t, 0.001f, 0.06f)));
        return f.Low(raw, cutoff, 1.3f) * Perc(t, 0.002f, 0.22f) * Adsr(t, gate, 0.001f, 10.0f, 1.0f, 0.05f);
    });
}

std::vector<float> Bass(float hz, float gate) {
    Osc saw, sub;
    Svf f;
    return Render(gate + 0.3f, [&](float t) {
        // The filter snaps from 1820 Hz back toward 220 Hz on each note; the sub sine stays
        // unfiltered.
        const float cutoff = 220.0f + 1600.0f * Perc(t, 0.002f, 0.08f);
        const float tone = f.Low(saw.Saw(hz), cutoff, 1.4f) + sub.Sine(hz) * 0.8f;
        return tone * Adsr(t, gate, 0.003f, 0.2f, 0.8f, 0.04f);
    });
}

// Boss bass: driven detuned saws through a resonant low-pass.
std::vector<float> Growl(float hz, float gate) {
    Osc a, b(0.4), sub;
    Svf f;
    return Render(gate + 0.3f, [&](float t) {
        const float raw = std::tanh(1.8f * (a.Saw(hz) + b.Saw(hz * 1.01f)));
        const float cutoff = 180.0f + 900.0f * Perc(t, 0.004f, 0.18f);
        return (f.Low(raw, cutoff, 3.0f) * 0.8f + sub.Sine(hz) * 0.7f) * Adsr(t, gate, 0.005f, 0.3f, 0.85f, 0.06f);
    });
}

// ---- Drums ---------------------------------------------------------------

std::vector<float> Kick() {
    Osc o;
    // Fixed seed: every kick renders alike, and PlayDrum passes it no seed.
    Rng rng(101, kSoundRng);
    OnePole click;
    return Render(0.45f, [&](float t) {
        // Pitch falls from 170 to 46 Hz over 70 ms; a 4 ms noise click marks the attack.
        const float body = o.Sine(ExpRamp(t, 0.0f, 0.07f, 170.0f, 46.0f)) * Perc(t, 0.001f, 0.22f);
        return body + click.Lowpass(rng.Noise(), 4000.0f) * Perc(t, 0.0005f, 0.004f) * 0.6f;
    });
}

std::vector<float> Snare(std::uint32_t seed) {
    Osc o;
    Rng rng(seed, kSoundRng);
    Svf f;
    return Render(0.35f, [&](float t) {
        const float tone = o.Sine(ExpRamp(t, 0.0f, 0.03f, 240.0f, 175.0f)) * Perc(t, 0.001f, 0.06f);
        const float rattle = f.Band(rng.Noise(), 3500.0f, 0.5f) * Perc(t, 0.001f, 0.12f);
        return tone * 0.7f + rattle * 1.1f;
    });
}

std::vector<float> Clap(std::uint32_t seed) {
    Rng rng(seed, kSoundRng);
    Svf f;
    return Render(0.3f, [&](float t) {
        float env = Perc(t - 0.021f, 0.001f, 0.09f);
        // Three 7 ms windows at 0, 7 and 14 ms each restart a 4 ms Perc before the body, delayed
        // 21 ms on the line above, takes over.
        for (float at : {0.0f, 0.007f, 0.014f}) env += (t >= at && t < at + 0.007f) ? Perc(t - at, 0.0005f, 0.004f) : 0.0f;
        return f.Band(rng.Noise(), 1400.0f, 0.9f) * env * 1.4f;
    });
}

std::vector<float> Hat(std::uint32_t seed, float decay) {
    Rng rng(seed, kSoundRng);
    Svf f;
    Osc m1, m2;
    // Six decays long: 0.15 s for the closed hat, 1.08 s for the open one.
    return Render(decay * 6.0f, [&](float t) {
        const float metal = (m1.Pulse(3700.0f) + m2.Pulse(5350.0f)) * 0.2f;
        return f.High(rng.Noise() + metal, 7500.0f, 0.8f) * Perc(t, 0.0005f, decay);
    });
}

std::vector<float> Crash(std::uint32_t seed) {
    Rng rng(seed, kSoundRng);
    Svf f;
    Osc m1, m2, m3;
    return Render(2.0f, [&](float t) {
        const float metal = (m1.Pulse(2320.0f) + m2.Pulse(3190.0f) + m3.Pulse(4470.0f)) * 0.15f;
        return f.High(rng.Noise() + metal, 4500.0f, 0.7f) * Perc(t, 0.002f, 0.55f);
    });
}

std::vector<float> Tom(float from, float to, float decay, std::uint32_t seed) {
    Osc o;
    Rng rng(seed, kSoundRng);
    OnePole f;
    // Five decays long, with the glide in the first 60%: Tom falls from 150 to 95 Hz in 0.132 s,
    // Taiko from 95 to 52 Hz in 0.27 s.
    return Render(decay * 5.0f, [&](float t) {
        const float body = o.Sine(ExpRamp(t, 0.0f, decay * 0.6f, from, to)) * Perc(t, 0.001f, decay);
        return body + f.Lowpass(rng.Noise(), 900.0f) * Perc(t, 0.001f, 0.03f) * 0.8f;
    });
}

}  // namespace

std::vector<float> PlayNote(Voice voice, float hz, float gate) {
    switch (voice) {
        case Voice::Lead: return Lead(hz, gate);
        case Voice::Square: return Square(hz, gate);
        case Voice::Bell: return Bell(hz, gate);
        case Voice::Brass: return Brass(hz, gate);
        case Voice::Pad: return Ensemble(hz, gate, 0.35f, 1800.0f, 0.5f);
        case Voice::Strings: return Ensemble(hz, gate, 0.6f, 1100.0f, 0.7f);
        case Voice::Pluck: return Pluck(hz, gate);
        case Voice::Bass: return Bass(hz, gate);
        case Voice::Growl: return Growl(hz, gate);
        // Drum voices land here too; they ignore hz and gate and always get seed 1.
        default: return PlayDrum(voice, 1);
    }
}

std::vector<float> PlayDrum(Voice voice, std::uint32_t seed) {
    switch (voice) {
        case Voice::Kick: return Kick();
        case Voice::Snare: return Snare(seed);
        case Voice::Clap: return Clap(seed);
        case Voice::Hat: return Hat(seed, 0.025f);
        case Voice::OpenHat: return Hat(seed, 0.18f);
        case Voice::Crash: return Crash(seed);
        case Voice::Tom: return Tom(150.0f, 95.0f, 0.22f, seed);
        case Voice::Taiko: return Tom(95.0f, 52.0f, 0.45f, seed);
        // Melodic voices have no hit and give an empty buffer.
        default: return {};
    }
}

}  // namespace music
