// Sound effects: menu blips, shots, charges, hits and the boss's attacks.
// Each one is a per-sample recipe built from the synth kit, finished with a
// tiny fade at both ends (no clicks) and brought to a set peak level.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "assetgen.h"
#include "audio_synth.h"

using namespace synth;

namespace {

// A sine "thump" whose pitch falls from f0 to f1: kicks, punches, booms.
struct Thump {
    // Each Thump holds its own Osc, so its phase runs on from call to call; a recipe calls it once
    // per sample, with the time measured from its own onset, as Decide-style offsets show (for
    // example u = t - 0.14 in PanelFlip).
    Osc osc;
    // Pitch moves by ExpRamp from f0 to f1 between time 0 and sweep, and the level follows a Perc
    // envelope with a 2 ms attack and the given decay. Example: Punch calls (t, 140, 50, 0.08,
    // 0.07), a short drop from 140 Hz to 50 Hz.
    float operator()(float t, float f0, float f1, float sweep, float decay) {
        return osc.Sine(ExpRamp(t, 0.0f, sweep, f0, f1)) * Perc(t, 0.002f, decay);
    }
};

// Filtered noise; the filter mode is picked per call.
struct Hiss {
    // The noise stream and the filter are shared by all three modes. Every Hiss in this file is
    // driven through a single mode, so the filter state never mixes two responses.
    Rng rng;
    Svf svf;
    // Seeds differ across the file, so two sources in one effect do not get the same seed, as with
    // Tornado's 61 and 62.
    explicit Hiss(std::uint32_t seed) : rng(seed, kSoundRng) {}
    float Low(float hz, float q = 0.7f) { return svf.Low(rng.Noise(), hz, q); }
    float Band(float hz, float q = 1.0f) { return svf.Band(rng.Noise(), hz, q); }
    float High(float hz, float q = 0.7f) { return svf.High(rng.Noise(), hz, q); }
};

// Two-operator FM: ratio 1..2 gives bells and chimes, odd ratios metal.
struct Fm {
    Osc car, mod;
    // The modulator's sine at hz × ratio, scaled by index, is passed to the carrier as a phase
    // offset. An index of 0 leaves a plain sine, and larger values add sidebands.
    float operator()(float hz, float ratio, float index) {
        return car.SinePm(hz, mod.Sine(hz * ratio) * index);
    }
};

// A few inharmonic FM partials struck together: clangs, parries, ring-outs.
struct Metal {
    // Three partials, one FM pair each, set at 1, 2.76 and 5.4 times the base pitch.
    Fm a, b, c;
    float operator()(float t, float hz, float decay) {
        // The FM depth starts near 1.0 and settles toward 0.2 over a third of the decay, so the
        // strike is bright and the ring is purer.
        const float idx = 0.2f + 0.8f * Perc(t, 0.0005f, decay * 0.3f);
        // Higher partials die sooner: full decay, 0.6 of it and 0.3 of it, mixed at 1, 0.6 and
        // 0.35.
        return (a(hz, 1.41f, idx * 2.0f) * Perc(t, 0.001f, decay) +
                b(hz * 2.76f, 1.13f, idx) * Perc(t, 0.001f, decay * 0.6f) * 0.6f +
                c(hz * 5.4f, 0.71f, idx) * Perc(t, 0.001f, decay * 0.3f) * 0.35f);
    }
};

using Body = std::function<float(float)>;

// One effect's settings plus the per-sample function that makes it; body is called with the time
// in seconds from the start of the sound.
struct EffectRecipe {
    const int* handle;  // the sound's handle in the catalogue
    float seconds;
    // The level SetPeak brings the finished wave to, after reverb and fades.
    float peakDb;
    float room;  // reverb mix, 0 = dry
    Body body;
};

// Fills a mono wave: the samples first, then the optional reverb, then DC removal, the fades and
// the peak level, in that order, so the level setting sees the reverb tail as well.
void RenderEffect(const EffectRecipe& recipe, Wave& wave) {
    wave.channels = 1;
    // The length is truncated to whole frames. The reverb tail never runs past it, because nothing
    // is appended.
    const int frames = static_cast<int>(recipe.seconds * kRate);
    wave.samples.resize(frames);
    // The std::function copy also copies the lambda's mutable oscillators and filters, so the
    // const recipe stays untouched and each render starts from the captured starting state.
    Body body = recipe.body;  // fresh state for this render
    // Time is i / kRate, so every body sees exact sample times and not an accumulated sum.
    for (int i = 0; i < frames; ++i) wave.samples[i] = body(static_cast<float>(i) / kRate);
    if (recipe.room > 0.0f) {
        // A reverb is built only when room is above zero; dry effects skip it completely.
        Reverb verb(0.6f, 0.4f);
        for (float& s : wave.samples) {
            float l = 0.0f, r = 0.0f;
            // The mono sample goes in, and the two outputs are averaged back into mono at half the
            // room mix. Example: Decide's room of 0.25 adds 0.125 × (l + r).
            verb.Process(s, l, r);
            s += recipe.room * 0.5f * (l + r);
        }
    }
    RemoveDc(wave.samples, 1);
    // The fade-in is always 2 ms. The fade-out is a fifth of the length, capped at 30 ms. Example:
    // Select at 0.07 s gets 14 ms, and Decide at 0.45 s gets the 30 ms cap.
    Fade(wave.samples, 1, 0.002f, std::min(0.03f, recipe.seconds * 0.2f));
    SetPeak(wave.samples, recipe.peakDb);
}

// ---- Menus -------------------------------------------------------------

EffectRecipe Decide() {
    // Two chimes, notes 81 and 88, seven steps apart. Each has an FM depth envelope that fades
    // faster than its level.
    return {&gSndDecide, 0.45f, -3.0f, 0.25f, [a = Fm(), b = Fm()](float t) mutable {
                const float first = a(MidiHz(81), 2.0f, 1.2f * Perc(t, 0.001f, 0.05f)) * Perc(t, 0.002f, 0.12f);
                const float u = t - 0.06f;
                // Before 60 ms the conditional skips the call, so b's oscillator stays at its
                // starting phase until the second chime actually begins.
                const float second = u < 0 ? 0.0f : b(MidiHz(88), 2.0f, 1.5f * Perc(u, 0.001f, 0.06f)) *
                                                        Perc(u, 0.002f, 0.22f);
                return 0.6f * first + 0.7f * second;
            }};
}

EffectRecipe Cancel() {
    return {&gSndCancel, 0.2f, -4.0f, 0.0f, [o = Osc(), f = OnePole()](float t) mutable {
                // The pitch drops from 900 Hz to 330 Hz over 0.14 s, with a one-pole lowpass
                // taking the edge off the pulse.
                const float hz = ExpRamp(t, 0.0f, 0.14f, 900.0f, 330.0f);
                return f.Lowpass(o.Pulse(hz, 0.5f), 2500.0f) * Perc(t, 0.003f, 0.06f);
            }};
}

EffectRecipe Select() {
    return {&gSndSelect, 0.07f, -6.0f, 0.0f, [o = Osc(), f = OnePole()](float t) mutable {
                // A fixed 1568 Hz narrow pulse with a 15 ms decay makes a very short tick, inside
                // the 0.07 s length.
                return f.Lowpass(o.Pulse(1568.0f, 0.25f), 6000.0f) * Perc(t, 0.001f, 0.015f);
            }};
}

EffectRecipe Ng() {
    // "Bu-bu": two gated bursts of a beating low square.
    return {&gSndNg, 0.36f, -4.0f, 0.0f, [a = Osc(), b = Osc(), f = OnePole()](float t) mutable {
                // Two bursts, 0 to 130 ms and 180 to 330 ms, with a 50 ms gap and 30 ms of silence
                // left at the end.
                const bool on = t < 0.13f || (t > 0.18f && t < 0.33f);
                const float gate = on ? 1.0f : 0.0f;
                // 146 Hz and 151 Hz are 5 Hz apart, so the pair beats about five times a second.
                // The oscillators keep running while the gate is closed.
                const float tone = a.Pulse(146.0f, 0.5f) + b.Pulse(151.0f, 0.4f);
                // The gate is applied before the lowpass, which softens the on and off edges of
                // each burst.
                return f.Lowpass(tone * gate, 1800.0f) * 0.5f;
            }};
}

EffectRecipe ItemSwitch() {
    return {&gSndItemSwitch, 0.12f, -6.0f, 0.0f, [o = Osc(), h = Hiss(11)](float t) mutable {
                // The second click starts 45 ms after the first high-passed noise tick.
                const float u = t - 0.045f;
                const float click1 = h.High(5000.0f) * Perc(t, 0.0005f, 0.004f);
                const float click2 = u < 0 ? 0.0f : o.Pulse(1200.0f, 0.3f) * Perc(u, 0.0005f, 0.02f) * 0.6f;
                return click1 + click2;
            }};
}

// ---- Shots and charges -------------------------------------------------

EffectRecipe Shot() {
    return {&gSndShot, 0.22f, -3.0f, 0.0f, [o = Osc(), s = Osc(), h = Hiss(3), f = OnePole()](float t) mutable {
                const float hz = ExpRamp(t, 0.0f, 0.16f, 2600.0f, 260.0f);
                // The saw sits at 0.503 of the pulse's pitch, slightly off a clean octave below,
                // so the two drift against each other.
                const float zap = o.Pulse(hz, 0.35f) * 0.6f + s.Saw(hz * 0.503f) * 0.4f;
                const float fizz = h.High(3000.0f) * Perc(t, 0.001f, 0.02f) * 0.5f;
                return f.Lowpass(zap, 7000.0f) * Perc(t, 0.002f, 0.07f) + fizz;
            }};
}

EffectRecipe Charge() {
    // Replayed from its start on every frame of the first charge cycle, then
    // left running: it begins almost silent so the replays do not click, rises,
    // and holds a throbbing plateau.
    return {&gSndCharge, 1.6f, -6.0f, 0.0f, [a = Osc(), b = Osc(), c = Osc(), lfo = Osc(), f = Svf()](float t) mutable {
                // The pitch climbs two octaves, 110 Hz to 440 Hz, over 1.1 s and then holds. The
                // filter cutoff and the tremolo rate ramp over the same 1.1 s.
                const float hz = ExpRamp(t, 0.0f, 1.1f, 110.0f, 440.0f);
                const float wobble = 0.75f + 0.25f * lfo.Sine(Ramp(t, 0.0f, 1.1f, 6.0f, 18.0f));
                const float tone = a.Saw(hz) * 0.5f + b.Saw(hz * 1.007f) * 0.5f + c.Sine(hz * 2.0f) * 0.5f;
                const float filtered = f.Low(tone, ExpRamp(t, 0.0f, 1.1f, 400.0f, 4000.0f), 2.0f);
                // The level starts at 0.05 and reaches full at 0.3 s.
                return filtered * wobble * Ramp(t, 0.0f, 0.3f, 0.05f, 1.0f);
            }};
}

// Two FM bells at 1760 Hz and 2637 Hz share one depth envelope, and the second gets 0.6 of it.
EffectRecipe ChargeDone() {
    return {&gSndChargeDone, 0.55f, -3.0f, 0.2f, [a = Fm(), b = Fm()](float t) mutable {
                const float idx = 1.5f * Perc(t, 0.001f, 0.04f);
                return a(1760.0f, 2.0f, idx) * Perc(t, 0.001f, 0.16f) * 0.6f +
                       b(2637.0f, 3.0f, idx * 0.6f) * Perc(t, 0.001f, 0.1f) * 0.4f;
            }};
}

EffectRecipe ChargeShot() {
    return {&gSndChargeShot, 0.7f, -3.0f, 0.1f,
            [th = Thump(), z = Osc(), z2 = Osc(), h = Hiss(5), f = Svf()](float t) mutable {
                // A 220 Hz to 45 Hz thump under a falling saw-and-pulse zap and a lowpassed noise
                // blast. All three close down their brightness within 0.4 s.
                const float boom = th(t, 220.0f, 45.0f, 0.25f, 0.22f);
                const float hz = ExpRamp(t, 0.0f, 0.3f, 1400.0f, 90.0f);
                const float zap = f.Low(z.Saw(hz) + z2.Pulse(hz * 1.5f, 0.3f), ExpRamp(t, 0.0f, 0.4f, 8000.0f, 500.0f), 1.2f);
                const float blast = h.Low(ExpRamp(t, 0.0f, 0.4f, 6000.0f, 300.0f)) * Perc(t, 0.002f, 0.15f);
                return boom * 0.9f + zap * Perc(t, 0.003f, 0.14f) * 0.5f + blast * 0.8f;
            }};
}

// Three rising tones, one per charge level, each brighter than the last.
EffectRecipe ChargeLevel(const int* handle, float from, float to, float bright) {
    // [=] copies from, to and bright into the lambda, so each of the three calls keeps its own
    // values. bright goes 0, 0.5 and 1 in AddSoundEffects.
    return {handle, 0.7f, -4.0f, 0.15f, [=, a = Osc(), b = Osc(), lfo = Osc(), p = Fm(), f = Svf()](float t) mutable {
                const float hz = ExpRamp(t, 0.0f, 0.5f, from, to);
                // bright scales the pulse layer, the final cutoff (2500 Hz at 0 up to 5500 Hz at
                // 1) and the tremolo rate (10 Hz to 20 Hz).
                const float tone = a.Saw(hz) * 0.6f + b.Pulse(hz * 2.0f, 0.3f) * 0.4f * bright;
                const float shaped = f.Low(tone, ExpRamp(t, 0.0f, 0.5f, 500.0f, 2500.0f + 3000.0f * bright), 1.5f);
                const float body = shaped * (0.8f + 0.2f * lfo.Sine(10.0f + 10.0f * bright)) * Ramp(t, 0.0f, 0.5f, 0.3f, 1.0f) *
                                   (t < 0.5f ? 1.0f : std::exp(-(t - 0.5f) / 0.06f));
                const float u = t - 0.48f;
                // A ping an octave above the end pitch starts at 0.48 s, just before the rise cuts
                // off. Example: level 3 pings at 2094 Hz.
                const float ping = u < 0 ? 0.0f : p(to * 2.0f, 2.0f, Perc(u, 0.001f, 0.03f)) * Perc(u, 0.001f, 0.12f);
                return body + ping * (0.3f + 0.3f * bright);
            }};
}

// ---- Hits and blasts -----------------------------------------------------

EffectRecipe Explosion() {
    // Four stateful parts: a thump, a noise roar, a second Hiss used only for its raw noise, and
    // an Rng that decides when crackles fire.
    return {&gSndExplosion, 1.0f, -3.0f, 0.15f, [th = Thump(), h = Hiss(7), c = Hiss(8), cr = Rng(9, kSoundRng)](float t) mutable {
                const float thump = th(t, 110.0f, 35.0f, 0.3f, 0.25f);
                const float roar = h.Low(ExpRamp(t, 0.0f, 0.8f, 5000.0f, 180.0f), 0.8f) * Perc(t, 0.003f, 0.3f);
                // Sparse crackle in the tail.
                const float crackle = cr.Uniform() > 0.997f ? c.rng.Noise() * Perc(t, 0.05f, 0.25f) : 0.0f;
                return thump * 0.9f + roar * 1.1f + crackle * 0.6f;
            }};
}

EffectRecipe Ko() {
    return {&gSndKo, 1.5f, -3.0f, 0.35f, [th = Thump(), h = Hiss(13), m = Metal()](float t) mutable {
                const float hit = th(t, 160.0f, 40.0f, 0.25f, 0.3f);
                const float crack = h.Band(ExpRamp(t, 0.0f, 0.3f, 3000.0f, 400.0f), 0.8f) * Perc(t, 0.001f, 0.08f);
                // A metal ring at 196 Hz with a 0.9 s decay carries the tail across the 1.5 s
                // length.
                const float ring = m(t, 196.0f, 0.9f);
                return hit + crack * 0.9f + ring * 0.45f;
            }};
}

EffectRecipe Slash() {
    return {&gSndSlash, 0.5f, -3.0f, 0.15f, [h = Hiss(17), m = Metal()](float t) mutable {
                // The band sweeps up from 700 Hz to 5000 Hz, shaped by half a sine over 0.16 s and
                // clamped to zero after that.
                const float swish = h.Band(ExpRamp(t, 0.0f, 0.14f, 700.0f, 5000.0f), 2.0f) *
                                    std::sin(static_cast<float>(kPi) * std::clamp(t / 0.16f, 0.0f, 1.0f));
                const float u = t - 0.09f;
                // The clang lands at 90 ms, near the peak of the swish.
                const float clang = u < 0 ? 0.0f : m(u, 1320.0f, 0.18f);
                return swish * 1.2f + clang * 0.35f;
            }};
}

EffectRecipe Punch() {
    return {&gSndPunch, 0.25f, -3.0f, 0.0f, [th = Thump(), h = Hiss(19)](float t) mutable {
                return th(t, 140.0f, 50.0f, 0.08f, 0.07f) + h.Low(2500.0f) * Perc(t, 0.001f, 0.015f) * 0.8f;
            }};
}

EffectRecipe Counter() {
    return {&gSndCounter, 0.6f, -3.0f, 0.25f, [h = Hiss(23), m = Metal(), m2 = Metal()](float t) mutable {
                // A 6 ms high tick, then two metal strikes at 1046 Hz and 1568 Hz with different
                // ring lengths.
                const float tick = h.High(4000.0f) * Perc(t, 0.0005f, 0.006f);
                return tick * 0.8f + m(t, 1046.0f, 0.35f) * 0.5f + m2(t, 1568.0f, 0.2f) * 0.3f;
            }};
}

EffectRecipe Vulcan() {
    // Five rounds, 55 ms apart.
    return {&gSndVulcan, 0.38f, -3.0f, 0.0f, [h = Hiss(29), o = Osc(), f = OnePole()](float t) mutable {
                const float period = 0.055f;
                // This is the index of the round in progress. Example: t = 0.12 gives round 2 and
                // u = 0.01 s into it.
                const int round = static_cast<int>(t / period);
                // After the fifth round (t ≥ 0.275 s) the lowpass is fed zeros, so its output
                // settles from its last value instead of jumping to 0.
                if (round >= 5) return f.Lowpass(0.0f, 3000.0f);
                const float u = t - round * period;
                const float bang = h.Band(2200.0f, 0.6f) * Perc(u, 0.0005f, 0.012f);
                const float pop = o.Sine(ExpRamp(u, 0.0f, 0.03f, 400.0f, 120.0f)) * Perc(u, 0.001f, 0.02f);
                // Each round is a band-noise bang plus a 400 Hz to 120 Hz pop, and every round
                // restarts its envelopes at u = 0.
                return f.Lowpass(bang + pop * 0.7f, 9000.0f);
            }};
}

// ---- Panels and special moves ----------------------------------------------

EffectRecipe PanelFlip() {
    // Three latches snapping over, then a soft mid thunk.
    return {&gSndPanelChange1, 0.32f, -4.0f, 0.0f, [h = Hiss(31), th = Thump()](float t) mutable {
                float clicks = 0.0f;
                for (float at : {0.0f, 0.05f, 0.1f}) {
                    const float u = t - at;
                    // Each latch envelope counts only within 30 ms of its start. The three are
                    // summed and then multiply one shared band-noise stream.
                    if (u >= 0 && u < 0.03f) clicks += Perc(u, 0.0005f, 0.006f);
                }
                const float u = t - 0.14f;
                // The thunk starts at 140 ms, after the third click at 100 ms.
                const float thunk = u < 0 ? 0.0f : th(u, 300.0f, 140.0f, 0.05f, 0.05f);
                return h.Band(3200.0f, 1.5f) * clicks * 1.5f + thunk * 0.8f;
            }};
}

EffectRecipe PanelLand() {
    return {&gSndPanelChange2, 0.3f, -4.0f, 0.0f, [th = Thump(), h = Hiss(37), r = Rng(38, kSoundRng)](float t) mutable {
                const float thud = th(t, 180.0f, 60.0f, 0.06f, 0.07f);
                // Each sample the Rng picks full or 0.2 amplitude, which breaks the band noise
                // into an uneven rattle.
                const float rattle = (r.Uniform() > 0.9f ? 1.0f : 0.2f) * h.Band(1800.0f, 1.2f) * Perc(t, 0.01f, 0.06f);
                return thud + rattle * 0.6f;
            }};
}

EffectRecipe Blackout() {
    // The super-move freeze: a dark inhaling whoosh that lands on a low boom.
    return {&gSndBlackout, 1.05f, -3.0f, 0.35f,
            [h = Hiss(41), th = Thump(), d1 = Osc(), d2 = Osc(), f = OnePole()](float t) mutable {
                // The band sweeps up over 0.3 s while its level ramps from 0 to 1, then it dies
                // with a 50 ms time constant as the boom begins.
                const float swell = h.Band(ExpRamp(t, 0.0f, 0.3f, 300.0f, 2400.0f), 1.5f) * Ramp(t, 0.0f, 0.3f, 0.0f, 1.0f) *
                                    (t < 0.3f ? 1.0f : std::exp(-(t - 0.3f) / 0.05f));
                const float u = t - 0.3f;
                // The boom and the drone both start at 0.3 s.
                const float boom = u < 0 ? 0.0f : th(u, 90.0f, 32.0f, 0.4f, 0.35f);
                const float drone = f.Lowpass(d1.Saw(55.0f) + d2.Saw(77.8f), 400.0f) *
                                    (u < 0 ? 0.0f : Perc(u, 0.02f, 0.4f));
                return swell * 0.8f + boom + drone * 0.35f;
            }};
}

EffectRecipe BombThrow() {
    return {&gSndBombShot, 0.32f, -4.0f, 0.0f, [h = Hiss(43), o = Osc(), th = Thump()](float t) mutable {
                const float whoosh = h.Band(ExpRamp(t, 0.0f, 0.22f, 600.0f, 2500.0f), 1.8f) * Perc(t, 0.02f, 0.08f);
                const float fwip = o.Triangle(ExpRamp(t, 0.0f, 0.2f, 300.0f, 900.0f)) * Perc(t, 0.01f, 0.06f);
                // A brief 220 Hz to 90 Hz thump marks the release, under a rising whoosh and a
                // rising triangle.
                return th(t, 220.0f, 90.0f, 0.03f, 0.03f) * 0.7f + whoosh + fwip * 0.4f;
            }};
}

EffectRecipe BattleStart() {
    // A brass-like major stab over a timpani hit and a crash.
    return {&gSndBattleStart, 1.3f, -3.0f, 0.3f,
            [o1 = Osc(), o2 = Osc(), o3 = Osc(), o4 = Osc(), o5 = Osc(), f = Svf(), th = Thump(), h = Hiss(47)](float t) mutable {
                // A five-voice chord on notes 48, 55, 60, 64.05 and 67. The 64.05 is a slight
                // detune of one voice.
                const float brass = o1.Saw(MidiHz(48)) + o2.Saw(MidiHz(55)) + o3.Saw(MidiHz(60)) + o4.Saw(MidiHz(64.05f)) +
                                    o5.Saw(MidiHz(67)) * 0.8f;
                // The cutoff opens to nearly 5000 Hz at the attack and falls back toward 500 Hz.
                const float cutoff = 500.0f + 4500.0f * Perc(t, 0.03f, 0.25f);
                const float stab = f.Low(brass, cutoff, 0.9f) * Adsr(t, 0.5f, 0.02f, 0.3f, 0.5f, 0.25f);
                const float crash = h.High(5000.0f) * Perc(t, 0.002f, 0.35f);
                return stab * 0.4f + th(t, 120.0f, 55.0f, 0.1f, 0.3f) * 0.7f + crash * 0.45f;
            }};
}

EffectRecipe Barrier() {
    // Detuned partials climbing with a fast tremolo: a shield humming into being.
    return {&gSndBarrier, 0.9f, -4.0f, 0.3f, [a = Osc(), b = Osc(), c = Osc(), lfo = Osc(), h = Hiss(53)](float t) mutable {
                const float hz = ExpRamp(t, 0.0f, 0.4f, 400.0f, 1000.0f);
                // The second voice is a fifth above, pulled 0.3% sharp, and the third sits just
                // over an octave up, so the partials beat.
                const float tone = a.Sine(hz) + b.Sine(hz * 1.5f * 1.003f) * 0.6f + c.Triangle(hz * 2.01f) * 0.3f;
                // A 22 Hz tremolo swings the level between 0.4 and 1.0.
                const float shimmer = 0.7f + 0.3f * lfo.Sine(22.0f);
                const float sparkle = h.High(7000.0f) * 0.12f;
                return (tone * 0.5f + sparkle) * shimmer * Adsr(t, 0.45f, 0.08f, 0.3f, 0.8f, 0.12f);
            }};
}

EffectRecipe Heal() {
    // A quick rising arpeggio of chimes over a soft sparkle.
    return {&gSndHeal, 0.9f, -4.0f, 0.35f, [v = std::vector<Fm>(4), h = Hiss(59)](float t) mutable {
                // Notes 84, 88, 91 and 96, one FM voice each from v, so the chimes do not share
                // oscillator state.
                static const float kNotes[] = {84, 88, 91, 96};
                float sum = 0.0f;
                for (int i = 0; i < 4; ++i) {
                    // The entries are 70 ms apart (0, 70, 140 and 210 ms). continue leaves a
                    // voice's oscillators untouched until its entry.
                    const float u = t - i * 0.07f;
                    if (u < 0) continue;
                    sum += v[i](MidiHz(kNotes[i]), 2.0f, 0.8f * Perc(u, 0.001f, 0.04f)) * Perc(u, 0.002f, 0.18f);
                }
                return sum * 0.4f + h.High(8000.0f) * Adsr(t, 0.3f, 0.1f, 0.2f, 0.5f, 0.1f) * 0.15f;
            }};
}

EffectRecipe Tornado() {
    return {&gSndTornado, 1.3f, -4.0f, 0.1f, [h = Hiss(61), h2 = Hiss(62), lfo = Osc(), lfo2 = Osc(0.3)](float t) mutable {
                // The howl's band centre wanders between 200 Hz and 1200 Hz at 2.2 Hz, while the
                // gust band moves at 3.1 Hz, so the two never line up for long.
                const float sweep = 700.0f + 500.0f * lfo.Sine(2.2f);
                const float howl = h.Band(sweep, 4.0f);
                const float gust = h2.Band(1600.0f + 600.0f * lfo2.Sine(3.1f), 1.0f) * 0.4f;
                return (howl + gust) * Adsr(t, 1.0f, 0.25f, 0.2f, 0.85f, 0.1f);
            }};
}

EffectRecipe Missile() {
    return {&gSndMissile, 0.85f, -3.0f, 0.1f, [h = Hiss(67), o = Osc(), th = Thump()](float t) mutable {
                const float ignition = th(t, 160.0f, 60.0f, 0.06f, 0.06f);
                // The saw whine rises from 300 Hz to 1100 Hz over 0.5 s, and the hiss rises from
                // 1500 Hz to 4000 Hz over 0.6 s.
                const float whine = o.Saw(ExpRamp(t, 0.0f, 0.5f, 300.0f, 1100.0f)) * Adsr(t, 0.5f, 0.05f, 0.2f, 0.8f, 0.08f);
                const float hiss = h.High(ExpRamp(t, 0.0f, 0.6f, 1500.0f, 4000.0f)) * Adsr(t, 0.55f, 0.01f, 0.3f, 0.7f, 0.1f);
                return ignition * 0.8f + whine * 0.12f + hiss * 0.7f;
            }};
}

EffectRecipe CannonReady() {
    return {&gSndCannonReady, 0.6f, -4.0f, 0.1f, [m1 = Metal(), m2 = Metal(), o = Osc(), f = OnePole()](float t) mutable {
                const float u = t - 0.12f;
                // Two clanks, at 0 s and 120 ms, at different pitches.
                const float clank = m1(t, 330.0f, 0.08f) + (u < 0 ? 0.0f : m2(u, 250.0f, 0.1f));
                // The whine's pitch ramp and level ramp begin at 0.15 s, after the first clank.
                const float whine = f.Lowpass(o.Pulse(ExpRamp(t, 0.15f, 0.55f, 200.0f, 800.0f), 0.3f), 2500.0f) *
                                    Ramp(t, 0.15f, 0.5f, 0.0f, 1.0f);
                return clank * 0.5f + whine * 0.3f;
            }};
}

EffectRecipe CannonFire() {
    return {&gSndCannonFire, 1.2f, -3.0f, 0.25f, [th = Thump(), h = Hiss(71), r = Hiss(72)](float t) mutable {
                const float boom = th(t, 95.0f, 30.0f, 0.35f, 0.35f);
                const float blast = h.Low(ExpRamp(t, 0.0f, 0.25f, 7000.0f, 400.0f)) * Perc(t, 0.001f, 0.1f);
                // Low noise at 180 Hz, doubled, swells in over 50 ms and holds the long rumble
                // after the boom.
                const float rumble = r.Low(180.0f, 0.9f) * Perc(t, 0.05f, 0.4f) * 2.0f;
                return boom + blast * 0.9f + rumble * 0.6f;
            }};
}

EffectRecipe Rush() {
    return {&gSndRush, 0.5f, -4.0f, 0.0f, [h = Hiss(73), o = Osc()](float t) mutable {
                // The centre rises from 500 Hz to 3000 Hz over the first 0.25 s, then falls to 900
                // Hz by 0.5 s.
                const float center = t < 0.25f ? ExpRamp(t, 0.0f, 0.25f, 500.0f, 3000.0f) : ExpRamp(t, 0.25f, 0.5f, 3000.0f, 900.0f);
                const float air = h.Band(center, 1.5f);
                // The triangle tracks a tenth of the centre, from 50 Hz to 300 Hz.
                const float body = o.Triangle(center * 0.1f) * 0.3f;
                // A half-sine window over the full 0.5 s: zero at both ends and peaking at 0.25 s
                // with the band centre.
                return (air + body) * std::sin(static_cast<float>(kPi) * t / 0.5f);
            }};
}

EffectRecipe Flame() {
    return {&gSndFlame, 1.2f, -3.0f, 0.1f, [h = Hiss(79), c = Hiss(80), cr = Rng(81, kSoundRng), lfo = Osc()](float t) mutable {
                const float roar = h.Low(900.0f + 300.0f * lfo.Sine(5.0f), 0.8f) * 1.5f;
                // About one sample in a few hundred becomes a full-scale pop, added unfiltered
                // over the band-noise crackle.
                const float pop = cr.Uniform() > 0.996f ? 1.0f : 0.0f;
                const float crackle = c.Band(2500.0f, 0.8f) * 0.15f + pop * 0.8f;
                return (roar + crackle) * Adsr(t, 0.9f, 0.04f, 0.3f, 0.8f, 0.12f);
            }};
}

EffectRecipe Beam() {
    // The boss's laser: a thick detuned chord that drops in and then sizzles.
    return {&gSndBeam, 1.0f, -3.0f, 0.15f, [a = Osc(), b = Osc(), c = Osc(), lfo = Osc(), h = Hiss(83), f = Svf()](float t) mutable {
                // The pitch drops from 1800 Hz to 600 Hz in 0.15 s, with a 30 Hz vibrato of ±1%.
                const float hz = ExpRamp(t, 0.0f, 0.15f, 1800.0f, 600.0f) * (1.0f + 0.01f * lfo.Sine(30.0f));
                // Two saws 1.2% apart plus a third an octave down make the thick chord.
                const float tone = a.Saw(hz) + b.Saw(hz * 1.012f) + c.Saw(hz * 0.5f);
                const float sizzle = h.Band(5000.0f, 0.8f) * 0.3f;
                return (f.Low(tone * 0.35f, 5000.0f, 1.0f) + sizzle) * Adsr(t, 0.75f, 0.005f, 0.3f, 0.7f, 0.1f);
            }};
}

EffectRecipe BossStormed() {
    // Warning siren: three high-low swings over a low pulse.
    return {&gSndBossStormed, 1.5f, -3.0f, 0.2f, [s = Osc(), s2 = Osc(), d = Osc(), f = OnePole()](float t) mutable {
                // Each 0.4 s cycle spends 0.2 s at 880 Hz and 0.2 s at 622 Hz. Example: t = 0.5
                // gives a cycle position of 0.1, so 880 Hz.
                const float cycle = std::fmod(t, 0.4f);
                const float hz = cycle < 0.2f ? 880.0f : 622.0f;
                // Full level for 1.2 s, which is three whole swings, then an 80 ms time-constant
                // fall to the 1.5 s end.
                const float env = t < 1.2f ? 1.0f : std::exp(-(t - 1.2f) / 0.08f);
                const float siren = f.Lowpass(s.Pulse(hz, 0.5f) + s2.Saw(hz * 1.005f) * 0.5f, 3500.0f);
                // A 55 Hz saw pulsed at 5 Hz between 0.2 and 1.0.
                const float drone = d.Saw(55.0f) * (0.6f + 0.4f * std::sin(2.0f * static_cast<float>(kPi) * 5.0f * t));
                return (siren * 0.45f + drone * 0.3f) * env;
            }};
}

}  // namespace

void AddSoundEffects(std::vector<SoundJob>& jobs) {
    // Each recipe is built once here. The order of this list is the order the jobs are added.
    const std::vector<EffectRecipe> recipes = {
        Decide(), Cancel(), Select(), Shot(), Charge(), ChargeDone(), ChargeShot(), Explosion(), Ko(), Ng(), Slash(),
        PanelFlip(), PanelLand(), Blackout(), BombThrow(), BattleStart(), Barrier(), Heal(), ItemSwitch(), Tornado(),
        Counter(), Missile(), CannonReady(), CannonFire(), Rush(), Punch(), Vulcan(),
        ChargeLevel(&gSndChargeSpecial1, 220.0f, 440.0f, 0.0f), ChargeLevel(&gSndChargeSpecial2, 330.0f, 660.0f, 0.5f),
        ChargeLevel(&gSndChargeSpecial3, 440.0f, 1047.0f, 1.0f), Flame(), Beam(), BossStormed(),
    };
    // The lambda captures the recipe by value, so each job owns its body and settings after this
    // vector is gone. The handle is dereferenced when the job is made.
    for (const EffectRecipe& recipe : recipes)
        jobs.push_back(Sound(*recipe.handle, [recipe](Wave& wave) { RenderEffect(recipe, wave); }));
}
