// The loading scene, the first of the program.
#pragma once

// Message in frame 1, every load in frame 1, the opening in frame 2. The kit
// checks each picture in frame 1 and decodes it in the background, the logo
// first; the pictures only a bout draws rest until a bout needs them.
void RunLoadingScene();
