// The pictures only a bout draws: the two fighters' sprite sheets (the
// boss's body in its bout) and the stage background. They rest outside
// bouts, so only one bout's worth is ever in memory.
#pragma once

// Called by every transition into a bout, once the fighters and the field
// are set: keeps this bout's pictures in memory and lets the others go, and
// returns once they are decoded. A picture that fails to decode fails as the
// loading rule says (ApplyLoadingRule).
void PrepareBoutPictures();
