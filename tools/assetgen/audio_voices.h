// The instruments of the music tracker: how each voice sounds and where it
// sits in the mix.
#pragma once

#include <cstdint>
#include <vector>

#include "audio_music.h"

namespace music {

struct VoiceMix {
    float pan;     // -1 left .. 1 right
    float reverb;  // send to the shared reverb
    float echo;    // send to the echo
    float level;
};

const VoiceMix& MixOf(Voice voice);

// One note, mono, from its start to the end of its release.
std::vector<float> PlayNote(Voice voice, float hz, float gateSeconds);

// One drum hit, mono (drums ignore pitch and length).
std::vector<float> PlayDrum(Voice voice, std::uint32_t seed);

}  // namespace music
