// The opening logo and the how-to-play pages.
#pragma once

// The how-to-play pages' state; default-constructed it is the program start.
struct HowToScreen {
    int page = 0;  // 0..2
};
extern HowToScreen gHowTo;

inline constexpr int& gHowToPage = gHowTo.page;

void RunOpening();
void RunHowToPlay();
