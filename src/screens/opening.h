// The opening logo and the how-to-play pages.
#pragma once

// The how-to-play pages' state; default-constructed it is the program start.
struct HowToScreen {
    int page = 0;  // 0..2

    bool operator==(const HowToScreen&) const = default;
};
extern HowToScreen gHowTo;

inline constexpr int& gHowToPage = gHowTo.page;

// The opening logo's entry value: its full time.
void EnterOpening();
void RunOpening();
// The how-to pages start at the first.
void EnterHowToPlay();
void RunHowToPlay();
