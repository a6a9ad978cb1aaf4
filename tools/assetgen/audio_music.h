// A tiny tracker for the background music. A song is a list of sections; a
// section has a chord chart and lines played by synth voices.
//
// Text of the lines (spaces and '|' are ignored wherever they appear):
// - Notes:  one token per step: "C#5", "Bb3" start a note, "." holds the
//           previous one, "-" is a rest.
// - Drums:  one character per step: 'X' accent, 'x' hit, 'g' ghost, others rest.
// - Tones:  one character per step, a tone of the chord sounding at that
//           moment: '1' root, '3' third, '5' fifth, '7' seventh (octave on a
//           triad), '8' '9' '0' root, third and fifth an octave up, '.' hold,
//           '-' rest. Bass lines and arpeggios follow the chords this way.
// - Pad:    no text: holds every chord of the chart.
// A line shorter than its section repeats to fill it.
//
// Chord chart: one token per bar, e.g. "Am F C G"; "C,D" splits a bar into
// halves. Qualities: m 7 m7 maj7 sus2 sus4 dim 5 add9 m9.
//
// The song is the loop: notes and echoes that run past its end are folded
// back onto its start, so playback can wrap without a seam.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assetgen.h"

namespace music {

enum class Voice {
    Lead, Square, Bell, Brass, Pad, Strings, Pluck, Bass, Growl,
    Kick, Snare, Clap, Hat, OpenHat, Crash, Tom, Taiko,
};

enum class LineKind { Notes, Drums, Tones, Pad };

struct Line {
    LineKind kind;
    Voice voice;
    std::string text;
    int stepsPerBeat = 4;
    int octave = 3;  // tones: octave of the root; pad: octave of the lowest voice
    float gain = 1.0f;
};

Line Notes(Voice voice, int stepsPerBeat, std::string text, float gain = 1.0f);
Line Drums(Voice voice, std::string text, float gain = 1.0f);  // 16th steps
Line Tones(Voice voice, int octave, int stepsPerBeat, std::string text, float gain = 1.0f);
Line Pad(Voice voice, int octave, float gain = 1.0f);

struct Section {
    int bars;
    std::string chords;
    std::vector<Line> lines;
};

struct Song {
    float bpm;
    std::vector<Section> sections;  // in playing order
    float reverb = 0.3f;            // wet level of the shared reverb
    float echoBeats = 0.75f;        // echo time for lead and arpeggio lines
    std::uint32_t seed = 1;         // humanising of velocities
};

void RenderSong(const Song& song, Wave& wave);

}  // namespace music
