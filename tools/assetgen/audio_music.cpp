/*
 * Renders a song into a looping stereo wave in three stages. Each section's chord chart is parsed
 * into timed chord spans, and each of its lines becomes note events on one beat timeline that runs
 * on from section to section. Every event is then synthesised and mixed into dry left and right
 * buses plus mono echo and reverb sends. The overhang past the loop end is folded back onto the
 * start, and the sends run through echo and reverb before the result is limited and set to a fixed
 * peak. Timing stays in beats until mixing, where it becomes samples.
 */
#include "audio_music.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "audio_synth.h"
#include "audio_voices.h"

using namespace synth;

namespace music {

// Notes lines keep octave 3, which only Tones and Pad lines read.
Line Notes(Voice voice, int stepsPerBeat, std::string text, float gain) {
    return {LineKind::Notes, voice, std::move(text), stepsPerBeat, 3, gain};
}

// Drum patterns are fixed at four steps per beat, so each character is a sixteenth.
Line Drums(Voice voice, std::string text, float gain) { return {LineKind::Drums, voice, std::move(text), 4, 3, gain}; }

Line Tones(Voice voice, int octave, int stepsPerBeat, std::string text, float gain) {
    return {LineKind::Tones, voice, std::move(text), stepsPerBeat, octave, gain};
}

// A pad has no text, and its one step per beat goes unused because the pad follows the chart's
// spans instead.
Line Pad(Voice voice, int octave, float gain) { return {LineKind::Pad, voice, "", 1, octave, gain}; }

namespace {

// The root is a pitch class 0..11; tones may go past 11, as the 14 in add9 and m9 does.
struct Chord {
    int root = 0;
    std::vector<int> tones;  // semitones above the root, ascending, tones[0] = 0
};

// One chord over a stretch of the song, in absolute beats from the song's start.
struct ChordSpan {
    double beat, beats;
    Chord chord;
};

// One note or drum hit on the song timeline; drums carry midi 0, and pan is added to the voice's
// own pan when mixed.
struct Event {
    Voice voice;
    double beat, beats;
    int midi;
    float gain, pan;
};

// Parses a letter with an optional accidental at text[i]; advances i.
int PitchClass(const std::string& text, std::size_t& i) {
    // Pitch classes with C = 0, indexed from 'A'. Without a letter the class is 0 and i does not
    // move; accidentals wrap, so "Cb" gives 11 and "B#" gives 0.
    static const int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    int pc = 0;
    if (i < text.size() && text[i] >= 'A' && text[i] <= 'G') pc = kLetters[text[i++] - 'A'];
    if (i < text.size() && text[i] == '#') { ++pc; ++i; }
    else if (i < text.size() && text[i] == 'b') { --pc; ++i; }
    return (pc + 12) % 12;
}

// Gives a MIDI number as 12 × (octave + 1) + pitch class: "C4" is 60, "A4" 69, "Bb3" 58, and a
// bare letter takes octave 4. A bad token is reported but still parsed.
int ParseNote(const std::string& token) {
    if (token.empty() || token[0] < 'A' || token[0] > 'G') std::fprintf(stderr, "assetgen: bad note %s\n", token.c_str());
    std::size_t i = 0;
    const int pc = PitchClass(token, i);
    const int octave = i < token.size() ? std::atoi(token.c_str() + i) : 4;
    return 12 * (octave + 1) + pc;
}

// Splits the root from the quality suffix: "F#m7" is root 6 with tones {0, 3, 7, 10}. An unknown
// suffix is reported and played as a major triad.
Chord ParseChord(const std::string& token) {
    static const std::map<std::string, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},        {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},     {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"sus2", {0, 2, 7}},     {"sus4", {0, 5, 7}},      {"dim", {0, 3, 6}},
        {"5", {0, 7}},          {"add9", {0, 4, 7, 14}}, {"m9", {0, 3, 7, 10, 14}}, {"aug", {0, 4, 8}},
    };
    std::size_t i = 0;
    Chord chord;
    chord.root = PitchClass(token, i);
    const auto found = kQualities.find(token.substr(i));
    if (found == kQualities.end()) std::fprintf(stderr, "assetgen: unknown chord %s\n", token.c_str());
    chord.tones = found != kQualities.end() ? found->second : std::vector<int>{0, 4, 7};
    return chord;
}

// Splits on whitespace with '|' counted as a space, so bar lines may touch tokens, as in "C4|D4".
std::vector<std::string> Tokens(const std::string& text) {
    std::string spaced = text;
    std::replace(spaced.begin(), spaced.end(), '|', ' ');
    std::vector<std::string> out;
    std::istringstream in(spaced);
    for (std::string token; in >> token;) out.push_back(token);
    return out;
}

// Every character that is not a space or '|' is kept as one step.
std::string Steps(const std::string& text) {
    std::string out;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)) && c != '|') out += c;
    return out;
}

// Each bar is four beats, a chart shorter than the section repeats bar by bar, and an empty chart
// gives no spans. A bar "C,D" at beat 8 gives C over beats 8..10 and D over 10..12.
std::vector<ChordSpan> ChordChart(const Section& section, double startBeat) {
    std::vector<ChordSpan> chart;
    const std::vector<std::string> bars = Tokens(section.chords);
    for (int bar = 0; bar < section.bars && !bars.empty(); ++bar) {
        std::vector<std::string> parts;
        std::stringstream split(bars[bar % bars.size()]);
        for (std::string part; std::getline(split, part, ',');) parts.push_back(part);
        const double each = 4.0 / parts.size();
        for (std::size_t p = 0; p < parts.size(); ++p)
            chart.push_back({startBeat + bar * 4.0 + p * each, each, ParseChord(parts[p])});
    }
    return chart;
}

// Finds the first span still sounding at beat; the 1e-9 margin keeps a beat that lands on a
// boundary after rounding out of the chord that is ending. Beats past the chart get its last
// chord, and the chart must not be empty.
const Chord& ChordAt(const std::vector<ChordSpan>& chart, double beat) {
    for (const ChordSpan& span : chart)
        if (beat < span.beat + span.beats - 1e-9) return span.chord;
    return chart.back().chord;
}

// Indices are clamped for short chords: on "5" ({0, 7}) both '3' and '5' give the fifth, and on
// add9 '7' gives t[3], the ninth. For Am at octave 3 the root is 57, '3' is 60 and '5' is 64. Any
// other character, '1' included, gives the root.
int Tone(const Chord& chord, char degree, int octave) {
    const std::vector<int>& t = chord.tones;
    const int n = static_cast<int>(t.size());
    const int base = 12 * (octave + 1) + chord.root;
    switch (degree) {
        case '3': return base + t[std::min(1, n - 1)];
        case '5': return base + t[std::min(2, n - 1)];
        case '7': return base + (n > 3 ? t[3] : 12);
        case '8': return base + 12;
        case '9': return base + t[std::min(1, n - 1)] + 12;
        case '0': return base + t[std::min(2, n - 1)] + 12;
        default: return base;
    }
}

// Turns one line of one section into note events.
void LineEvents(const Line& line, const std::vector<ChordSpan>& chart, double startBeat, int bars,
                std::vector<Event>& events) {
    // Step length in beats and the step count that fills the section: 2 bars at 4 steps per beat
    // is 32 steps.
    const double step = 1.0 / line.stepsPerBeat;
    const int steps = bars * 4 * line.stepsPerBeat;
    if (line.kind == LineKind::Pad) {
        for (const ChordSpan& span : chart) {
            // Each tone goes to the lowest MIDI number at or above low with its pitch class, so
            // all voices sit within the octave above E: at octave 3 low is 52, C lands on 60 and G
            // on 55. Tones alternate left and right by index.
            const int low = 12 * (line.octave + 1) + 4;  // close voicing from E upward
            for (std::size_t i = 0; i < span.chord.tones.size(); ++i) {
                const int pc = (span.chord.root + span.chord.tones[i]) % 12;
                const int midi = low + (pc - low % 12 + 12) % 12;
                events.push_back({line.voice, span.beat, span.beats, midi, line.gain, i % 2 == 0 ? -0.5f : 0.5f});
            }
        }
        return;
    }
    // Notes lines step through whitespace tokens, Drums and Tones lines through single characters;
    // either list repeats by step index modulo its length.
    const bool tokens = line.kind == LineKind::Notes;
    const std::vector<std::string> words = tokens ? Tokens(line.text) : std::vector<std::string>{};
    const std::string chars = tokens ? std::string() : Steps(line.text);
    const std::size_t count = tokens ? words.size() : chars.size();
    if (count == 0) return;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // The hold state starts empty on each call, so a '.' at a section's start, after a rest or
    // after a drum hit extends nothing.
    std::size_t open = kNone;  // index of the note being held
    for (int s = 0; s < steps; ++s) {
        const double beat = startBeat + s * step;
        const std::string word = tokens ? words[s % count] : std::string(1, chars[s % count]);
        if (word == ".") {
            // A hold lengthens the last note by one step, even across a chord change, and its
            // pitch stays as first chosen.
            if (open != kNone) events[open].beats += step;
            continue;
        }
        open = kNone;
        if (line.kind == LineKind::Drums) {
            // Any character other than X, x or g is a drum rest.
            const float velocity = word == "X" ? 1.0f : word == "x" ? 0.8f : word == "g" ? 0.4f : 0.0f;
            if (velocity > 0.0f) events.push_back({line.voice, beat, step, 0, line.gain * velocity, 0.0f});
            continue;
        }
        if (word == "-") continue;
        // Tones take the chord that is sounding at this step's beat.
        const int midi = tokens ? ParseNote(word) : Tone(ChordAt(chart, beat), word[0], line.octave);
        open = events.size();
        events.push_back({line.voice, beat, step, midi, line.gain, 0.0f});
    }
}

// Relies on the enum order: Kick and every voice after it are drums.
bool IsDrum(Voice voice) { return voice >= Voice::Kick; }

struct Buses {
    std::vector<float> left, right, verb, echo;
    explicit Buses(std::size_t n) : left(n), right(n), verb(n), echo(n) {}
};

void MixIn(const std::vector<float>& sound, std::size_t start, float gain, float pan, const VoiceMix& mix, Buses& b) {
    // Constant-power pan: the summed pan, clamped to -1..1, becomes an angle 0..π/2, so pan 0
    // gives both sides cos(π/4) ≈ 0.707 and pan -1 sends everything left. The sends are not
    // panned.
    const float angle = (std::clamp(mix.pan + pan, -1.0f, 1.0f) + 1.0f) * static_cast<float>(kPi) / 4.0f;
    const float gl = std::cos(angle) * gain * mix.level, gr = std::sin(angle) * gain * mix.level;
    const float gv = gain * mix.level * mix.reverb, ge = gain * mix.level * mix.echo;
    // Samples that would land past the buses' end are dropped, and a start past the end mixes
    // nothing.
    const std::size_t n = std::min(sound.size(), b.left.size() - std::min(start, b.left.size()));
    for (std::size_t i = 0; i < n; ++i) {
        const float s = sound[i];
        b.left[start + i] += s * gl;
        b.right[start + i] += s * gr;
        b.verb[start + i] += s * gv;
        b.echo[start + i] += s * ge;
    }
}

// Adds everything past the loop end back onto the start and trims it off.
void FoldTail(std::vector<float>& bus, std::size_t loop) {
    // The modulo wraps a tail longer than one loop more than once; loop must be nonzero.
    for (std::size_t i = loop; i < bus.size(); ++i) bus[(i - loop) % loop] += bus[i];
    bus.resize(loop);
}

}  // namespace

void RenderSong(const Song& song, Wave& wave) {
    const double secondsPerBeat = 60.0 / song.bpm;
    std::vector<Event> events;
    double beat = 0.0;
    for (const Section& section : song.sections) {
        const std::vector<ChordSpan> chart = ChordChart(section, beat);
        for (const Line& line : section.lines) LineEvents(line, chart, beat, section.bars, events);
        // Sections are laid end to end in 4-beat bars, so beat ends up as the song's total length.
        beat += section.bars * 4.0;
    }
    // Loop length in samples: 32 beats at 120 bpm is 16 seconds. The buses get 6 extra seconds to
    // catch ringing notes and drum tails before folding.
    const std::size_t loop = static_cast<std::size_t>(std::lround(beat * secondsPerBeat * kRate));
    Buses buses(loop + static_cast<std::size_t>(6 * kRate));

    // Events are visited in a fixed order, so the 7% jitter scaled by each Noise() draw repeats on
    // every run for a given seed.
    Rng rng(song.seed, kSoundRng);
    std::map<Voice, std::vector<float>> drums;
    for (const Event& e : events) {
        const float gain = e.gain * (1.0f + 0.07f * rng.Noise());
        const std::size_t start = static_cast<std::size_t>(std::lround(e.beat * secondsPerBeat * kRate));
        if (IsDrum(e.voice)) {
            auto found = drums.find(e.voice);
            // Each drum voice is synthesised only once, from a seed made from the song seed and
            // the voice, and every hit reuses that buffer at its own gain and pan.
            if (found == drums.end())
                found = drums.emplace(e.voice, PlayDrum(e.voice, song.seed * 31u + static_cast<unsigned>(e.voice))).first;
            MixIn(found->second, start, gain, e.pan, MixOf(e.voice), buses);
            continue;
        }
        // Pad and Strings sound for the whole event so held chords join; other voices release at
        // 90% of the length so repeated notes stay apart.
        const bool legato = e.voice == Voice::Pad || e.voice == Voice::Strings;
        const float gate = static_cast<float>(e.beats * secondsPerBeat) * (legato ? 1.0f : 0.9f);
        MixIn(PlayNote(e.voice, MidiHz(static_cast<float>(e.midi)), gate), start, gain, e.pan, MixOf(e.voice), buses);
    }
    for (std::vector<float>* bus : {&buses.left, &buses.right, &buses.verb, &buses.echo}) FoldTail(*bus, loop);

    // Echo and reverb run over the loop twice and keep the second pass, so
    // their tails at the end flow into the start exactly as in playback.
    const float echoSeconds = static_cast<float>(song.echoBeats * secondsPerBeat);
    // The right echo repeats at twice the left delay, and both read the same mono send.
    Echo echoL(echoSeconds, 0.35f, 3500.0f), echoR(echoSeconds * 2.0f, 0.3f, 3000.0f);
    Reverb verb(0.8f, 0.35f);
    wave.channels = 2;
    wave.samples.assign(loop * 2, 0.0f);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < loop; ++i) {
            const float el = echoL.Process(buses.echo[i]), er = echoR.Process(buses.echo[i]);
            float vl = 0.0f, vr = 0.0f;
            // Echo output is also fed into the reverb at 0.3.
            verb.Process(buses.verb[i] + 0.3f * (el + er), vl, vr);
            if (pass == 0) continue;
            wave.samples[2 * i] = buses.left[i] + 0.5f * el + song.reverb * vl;
            wave.samples[2 * i + 1] = buses.right[i] + 0.5f * er + song.reverb * vr;
        }
    }
    // Limiting first normalises to the loop's peak, then SetPeak brings the result to -6 dB, about
    // 0.5 of full scale.
    SoftLimit(wave.samples, 1.3f);
    SetPeak(wave.samples, -6.0f);
}

}  // namespace music
