// The opening logo and the how-to-play pages.
#pragma once

extern int gHowToPage;  // 0..2

void RunOpening();
void RunHowToPlay();
