// Background music, written as note data for the small tracker in
// audio_music.h. Every song is one seamless loop.
#include <string>
#include <vector>

#include "assetgen.h"
#include "audio_music.h"

using namespace music;

namespace {

// A drum hit on the first step of a section only (crashes on downbeats).
Line Once(Voice voice, int bars, float gain = 1.0f) {
    // Sixteen steps per bar, as in the one-bar patterns below, so Once(voice, 4) builds 64 steps.
    // Bars must be at least 1, because with 0 the string is empty and there is no step 0 to mark.
    std::string pattern(bars * 16, '.');
    // Only the first step sounds and every other step stays '.', so the hit falls once, at the
    // start of a section as long as the bar count passed in.
    pattern[0] = 'X';
    return Drums(voice, pattern, gain);
}

// ---- Character select: bright and bouncy, D major, 120 BPM ---------------

Song CharacterSelect() {
    // Lines built here are shared by several sections below. Each drum pattern is one bar of 16
    // steps, and the hat pattern mixes 'g' and 'x' hits within that bar.
    const Line kick = Drums(Voice::Kick, "x...x...x...x...");
    const Line clap = Drums(Voice::Clap, "....x.......x...");
    const Line hat = Drums(Voice::Hat, "g.x.g.x.g.x.g.xg");
    const Line bass = Tones(Voice::Bass, 2, 2, "1.81.5.8");
    const Line arp = Tones(Voice::Pluck, 4, 4, "1358 5358 1358 9853");
    const Line bells = Tones(Voice::Bell, 5, 4, "8... .... 9... ..0.", 0.6f);
    // 120 is the tempo named in the heading. The empty braces leave sections empty in the
    // aggregate, and the assignment below fills them in.
    Song song{120.0f, {}, 0.3f, 0.75f, 11};
    // Each section is {bars, chords, lines}, and its chord string has one space-separated entry
    // per bar; a comma pair such as D,Bm takes one entry. The sections run 2+4+4+4+4+2, so the
    // loop is 20 bars. In the Notes melodies, the number before the string matches the size of
    // each '|' group: 2 gives eight entries per group and 1 gives four. The last section's two-bar
    // clap pattern ends in a busier second bar before the song loops back to the first section.
    song.sections = {
        {2, "Dmaj7 A", {Pad(Voice::Pad, 3), arp, bass, Drums(Voice::Kick, "x.......x......."), Drums(Voice::Hat, "..x...x...x...x."),
                        Once(Voice::Crash, 2)}},
        {4, "D A Bm G", {Pad(Voice::Pad, 3, 0.8f), arp, bass, kick, clap, hat, Once(Voice::Crash, 4),
                         Notes(Voice::Square, 2, "A4 . D5 . F#5 . E5 D5 | E5 . . . C#5 . A4 . | B4 . D5 . F#5 . A5 . | G5 . F#5 . E5 . D5 .")}},
        {4, "D A Bm G", {Pad(Voice::Pad, 3, 0.8f), arp, bass, kick, clap, hat, bells,
                         Notes(Voice::Square, 2, "A4 . D5 . F#5 . E5 D5 | E5 . . . A5 . C#6 . | D6 . C#6 . B5 . F#5 . | G5 . F#5 E5 D5 . E5 .")}},
        {4, "G A F#m Bm", {Pad(Voice::Pad, 3), arp, Tones(Voice::Bass, 2, 2, "1.1.5.5."), kick, clap, hat,
                           Drums(Voice::OpenHat, "..............x."), Once(Voice::Crash, 4),
                           Notes(Voice::Square, 2, "B5 . . A5 G5 . D5 . | C#5 . E5 . A5 . . . | A5 . . G5 F#5 . C#5 . | D5 . F#5 . B5 . . ."),
                           Notes(Voice::Bell, 1, "D6 . . . | E6 . . . | C#6 . . . | F#6 . . .", 0.5f)}},
        {4, "G A D,Bm Em7,A", {Pad(Voice::Pad, 3), arp, bass, kick, clap, hat, bells, Drums(Voice::OpenHat, "..............x."),
                               Notes(Voice::Square, 2, "B5 . . A5 G5 . B5 . | C#6 . . B5 A5 . E5 . | F#5 . A5 . B5 . D6 . | E6 . D6 . C#6 . A5 .")}},
        {2, "G A", {Pad(Voice::Pad, 3), arp, bass, kick, hat,
                    Drums(Voice::Clap, "....x.......x... ....x.......x.xx"),
                    Notes(Voice::Square, 2, "D6 . . . B5 . . . | A5 . . . . . . .")}},
    };
    return song;
}

// ---- Battle: driving, E minor, 144 BPM --------------------------------------

Song Battle() {
    // As in the first song, these one-bar lines are reused across the sections, here at 144 BPM.
    const Line kick = Drums(Voice::Kick, "x...x...x...x...");
    const Line snare = Drums(Voice::Snare, "....x.......x...");
    const Line hat = Drums(Voice::Hat, "xgxgxgxgxgxgxgxg");
    const Line bass = Tones(Voice::Bass, 2, 2, "11181151");
    const Line arp = Tones(Voice::Pluck, 4, 4, "1585 1585 1585 1589", 0.8f);
    // The tempo is 144 and the sections are assigned below. The last four fields are all different
    // from CharacterSelect's 120, 0.3, 0.75, 11 except the 0.75.
    Song song{144.0f, {}, 0.22f, 0.75f, 23};
    // The second section has 8 bars, the longest in any song here, so the loop is 2+8+4+4+4+2 = 24
    // bars. Its melody is two adjacent string literals that the compiler joins into one string of
    // eight '|' groups. The opening snare line leaves its first bar empty and hits only in the
    // second.
    song.sections = {
        {2, "Em Em", {bass, arp, kick, hat, Once(Voice::Crash, 2),
                      Drums(Voice::Snare, "................ ....x.......x.xx")}},
        {8, "Em C D B Em C Am B7",
         {bass, arp, kick, snare, hat, Once(Voice::Crash, 8), Pad(Voice::Pad, 3, 0.6f),
          Notes(Voice::Lead, 2,
                "E5 . G5 . B5 . A5 G5 | E5 . . . G5 . E5 . | F#5 . A5 . D6 . C6 B5 | B5 . . . D#5 . F#5 . |"
                "E5 . G5 . B5 . E6 . | D6 . C6 . B5 . G5 . | A5 . C6 . E6 . D6 C6 | B5 . . . A5 . F#5 D#5")}},
        {4, "Am C D B7",
         {Tones(Voice::Bass, 2, 4, "1.1.1.1.8.1.1.1."), arp, kick, snare, hat, Drums(Voice::OpenHat, "..x...x...x...x."),
          Once(Voice::Crash, 4), Tones(Voice::Brass, 4, 2, "1--1--1- 5.-.8.-."),
          Notes(Voice::Lead, 2, "C6 . . B5 A5 . E5 . | G5 . . A5 G5 . E5 . | F#5 . . G5 A5 . D6 . | D#6 . . . B5 . . .")}},
        {4, "C D Em Em",
         {Pad(Voice::Strings, 3), Tones(Voice::Bass, 2, 1, "1..."), Drums(Voice::Kick, "x.........x....."),
          Drums(Voice::Snare, "........x......."), Drums(Voice::Hat, "x.x.x.x.x.x.x.x."), Once(Voice::Crash, 4),
          Tones(Voice::Bell, 4, 4, "1.5.8.5.9.5.8.5."),
          Notes(Voice::Lead, 1, "E5 . . . | F#5 . . . | G5 . B5 . | E6 . . .", 0.8f)}},
        {4, "Em C D B",
         {bass, arp, kick, snare, hat, Once(Voice::Crash, 4), Pad(Voice::Pad, 3, 0.6f), Drums(Voice::OpenHat, "..x...x...x...x."),
          Notes(Voice::Lead, 2, "B5 . E6 . G6 . F#6 E6 | E6 . . . D6 . C6 . | D6 . F#6 . A6 . G6 F#6 | F#6 . . . D#6 . B5 .")}},
        {2, "C B7",
         {bass, arp, kick, hat, Tones(Voice::Brass, 4, 1, "1..."),
          Drums(Voice::Snare, "....x.......x... x.x.x.x.xxxxXXXX"),
          Notes(Voice::Lead, 2, "E6 . D6 . C6 . B5 . | A5 . G5 . F#5 . D#5 .")}},
    };
    return song;
}

// ---- Arcade versus: tense and heroic, A minor, 132 BPM ------------------------

Song Arcade() {
    // Kick on steps 0, 6 and 10 of 16, an off-beat figure unlike the four-on-the-floor of the
    // first two songs.
    const Line kick = Drums(Voice::Kick, "x.....x...x.....");
    const Line snare = Drums(Voice::Snare, "....x.......x...");
    const Line hat = Drums(Voice::Hat, "x.xgx.xgx.xgx.xg");
    // The gallop appears in every section but the fourth, which swaps in its own Tones bass line.
    const Line gallop = Tones(Voice::Bass, 2, 4, "1.11");
    const Line toms = Drums(Voice::Tom, "x..x..x.x..x..x.", 0.7f);
    // Tempo 132. The fourth field is 0.5 here, where the other four songs use 0.75.
    Song song{132.0f, {}, 0.3f, 0.5f, 37};
    // Sections run 2+4+4+4+4+2 = 20 bars. The closing section's snare pattern packs its hits into
    // the second bar, just before the loop returns to the taiko opening.
    song.sections = {
        {2, "Am Am", {Pad(Voice::Strings, 3), gallop, toms, Drums(Voice::Taiko, "X.......X......."), Once(Voice::Crash, 2),
                      Tones(Voice::Brass, 4, 4, "1...........1.5. 8...............")}},
        {4, "Am F G Em",
         {Pad(Voice::Strings, 3), gallop, kick, snare, hat, Once(Voice::Crash, 4),
          Notes(Voice::Lead, 2, "A4 . C5 . E5 . . A5 | G5 . F5 . E5 . C5 . | D5 . . E5 F5 . G5 . | E5 . . . B4 . . .")}},
        {4, "Am F G E",
         {Pad(Voice::Strings, 3), gallop, kick, snare, hat, toms, Tones(Voice::Brass, 4, 2, "1...-.5-"),
          Notes(Voice::Lead, 2, "A4 . C5 . E5 . A5 . | C6 . B5 . A5 . F5 . | G5 . . A5 B5 . D6 . | B5 . . . G#5 . E5 .")}},
        {4, "F G C E",
         {Pad(Voice::Pad, 3, 0.8f), Tones(Voice::Bass, 2, 2, "1.1.8.1."), kick, snare, hat, Drums(Voice::OpenHat, "..x...x...x...x."),
          Once(Voice::Crash, 4), Tones(Voice::Brass, 4, 4, "1..1..1.5...3...", 0.8f),
          Notes(Voice::Lead, 2, "A5 . . . C6 . . A5 | B5 . . . D6 . . B5 | C6 . . . E6 . G6 . | G#5 . . . B5 . E6 .")}},
        {4, "Dm Am Bb E",
         {Pad(Voice::Strings, 3), gallop, kick, snare, hat, toms, Once(Voice::Crash, 4), Tones(Voice::Brass, 4, 2, "1.1.1.5."),
          Notes(Voice::Lead, 2, "D6 . . C6 A5 . F5 . | E5 . . . A5 . C6 . | D6 . . . F6 . D6 . | E6 . . . D6 . B5 G#5")}},
        {2, "Am E",
         {Pad(Voice::Strings, 3), gallop, kick, hat, Tones(Voice::Brass, 4, 1, "1..."),
          Drums(Voice::Snare, "....x.......x... ....x...x.xxXxXX"), Notes(Voice::Lead, 1, "A5 . . . | - . . .")}},
    };
    return song;
}

// ---- Final boss: dark and heavy, D minor, 100 BPM -------------------------------

Song Boss() {
    // Kick on steps 0, 2, 10 and 12, with the snare's single capital 'X' on step 8 between them,
    // for a half-time feel at 100 BPM.
    const Line kick = Drums(Voice::Kick, "x.x.......x.x...");
    const Line snare = Drums(Voice::Snare, "........X.......");
    const Line hat = Drums(Voice::Hat, "x.x.x.x.x.x.x.x.", 0.8f);
    // Growl replaces the Bass voice the other songs use. The second section's denser growl pattern
    // swaps it out for one section.
    const Line growl = Tones(Voice::Growl, 2, 2, "1.1.1.18");
    const Line taiko = Drums(Voice::Taiko, "X.......x.x.....");
    // Tempo 100, the slowest but one. The other fields are set here the same way as the others.
    Song song{100.0f, {}, 0.4f, 0.75f, 53};
    // Sections run 2+4+4+4+2 = 16 bars. The opening and closing two-bar sections both thin out to
    // strings, one growl note, taiko and bell. The closing tom pattern has an empty first bar and
    // a fill in the second, leading back into the opening.
    song.sections = {
        {2, "Dm Dm", {Pad(Voice::Strings, 2), Tones(Voice::Growl, 2, 1, "1..."), taiko, Once(Voice::Crash, 2),
                      Notes(Voice::Bell, 1, "D5 . . . G#4 . . .", 0.7f)}},
        {4, "Dm Eb Bb A",
         {Pad(Voice::Strings, 3), growl, kick, snare, hat, taiko, Once(Voice::Crash, 4),
          Notes(Voice::Lead, 2, "D5 . . . E5 . F5 . | G5 . . . F5 . Eb5 . | D5 . . . . . Bb4 . | C#5 . . . . . . .", 0.9f)}},
        {4, "Gm Eb Bb A",
         {Pad(Voice::Strings, 3), Tones(Voice::Growl, 2, 4, "1.111.111.111.11"), kick, snare, hat, taiko,
          Tones(Voice::Brass, 3, 2, "1.-.1.5.", 0.9f),
          Notes(Voice::Lead, 2, "G5 . . . Bb5 . A5 G5 | Bb5 . . . . . G5 . | F5 . . . D5 . F5 . | E5 . . . C#5 . A4 .")}},
        {4, "Dm Eb Dm A7",
         {Pad(Voice::Strings, 3), growl, kick, snare, Drums(Voice::Hat, "xgxgxgxgxgxgxgxg", 0.8f),
          Drums(Voice::Tom, "......x.....x.x.", 0.8f), taiko, Once(Voice::Crash, 4), Tones(Voice::Brass, 3, 2, "1...1.5."),
          Notes(Voice::Lead, 2, "A5 . . . D6 . . . | Eb6 . . . D6 . Bb5 . | A5 . . . F5 . D5 . | C#5 . . . E5 . G5 .")}},
        {2, "Dm Eb", {Pad(Voice::Strings, 2), Tones(Voice::Growl, 2, 1, "1..."), taiko, Tones(Voice::Brass, 3, 1, "1..."),
                      Drums(Voice::Tom, "................ x...x...x.x.xxxx", 0.8f),
                      Notes(Voice::Bell, 1, "F5 . . . E5 . Eb5 .", 0.7f)}},
    };
    return song;
}

// ---- Result: calm and warm, F major, 84 BPM ---------------------------------------

Song Result() {
    // Every drum line here has a gain below 1 (0.7 or 0.6), and so does each crash further down,
    // making this the quietest kit of the five songs.
    const Line kick = Drums(Voice::Kick, "x.......x.....x.", 0.7f);
    const Line clap = Drums(Voice::Clap, "........x.......", 0.6f);
    const Line hat = Drums(Voice::Hat, "..x...x...x...x.", 0.7f);
    const Line bass = Tones(Voice::Bass, 2, 2, "1...5...");
    // Two groups of four entries against the 4-group arps of the other songs.
    const Line arp = Tones(Voice::Pluck, 4, 2, "1358 9853", 0.6f);
    Song song{84.0f, {}, 0.4f, 0.75f, 71};
    // Three four-bar sections make a 12-bar loop, with no short opening or closing section. The
    // crash at the start of the first section marks the loop point. Only the first section has no
    // clap.
    song.sections = {
        {4, "F C Dm Bb",
         {Pad(Voice::Pad, 3), bass, arp, kick, hat, Once(Voice::Crash, 4, 0.6f),
          Notes(Voice::Bell, 2, "A5 . . G5 F5 . C5 . | E5 . G5 . C6 . . . | D6 . C6 . A5 . F5 . | G5 . . . . . . .")}},
        {4, "F C Dm Bb,C",
         {Pad(Voice::Pad, 3), bass, arp, kick, clap, hat,
          Notes(Voice::Lead, 2, "A5 . . G5 F5 . C6 . | C6 . . Bb5 A5 . G5 . | F5 . A5 . D6 . C6 . | D6 . . . E6 . . .", 0.7f),
          Notes(Voice::Bell, 1, "F5 . . . | E5 . . . | F5 . . . | D5 . E5 .", 0.5f)}},
        {4, "Bb C Am,Dm Gm7,C",
         {Pad(Voice::Pad, 3), bass, arp, kick, clap, hat, Drums(Voice::OpenHat, "..............x.", 0.6f),
          Once(Voice::Crash, 4, 0.6f),
          Notes(Voice::Lead, 2, "F6 . . . D6 . Bb5 . | E6 . . . C6 . G5 . | A5 . C6 . D6 . F6 . | E6 . . . . . . .", 0.7f),
          Notes(Voice::Bell, 2, "D5 . . . F5 . . . | E5 . . . G5 . . . | C5 . . . F5 . . . | Bb4 . . . C5 . . .", 0.5f)}},
    };
    return song;
}

// Wraps a song-building function in a sound job. The lambda keeps the function pointer and calls
// compose() only when the job's callback runs, handing the fresh Song straight to RenderSong. The
// song is therefore rebuilt on every call, and nothing is composed while the jobs are only being
// queued.
SoundJob MusicJob(const int& handle, Song (*compose)()) {
    return Sound(handle, [compose](Wave& wave) { RenderSong(compose(), wave); });
}

}  // namespace

// Queues the five songs in this order. The handles do not share the functions' names: Battle goes
// under gBgmMain and Boss under gBgmBossArcade.
void AddMusic(std::vector<SoundJob>& jobs) {
    jobs.push_back(MusicJob(gBgmCharacterSelect, CharacterSelect));
    jobs.push_back(MusicJob(gBgmMain, Battle));
    jobs.push_back(MusicJob(gBgmArcade, Arcade));
    jobs.push_back(MusicJob(gBgmBossArcade, Boss));
    jobs.push_back(MusicJob(gBgmResult, Result));
}
