// The title screen: PRESS START, then the menu of services/title_menu.h.
#pragma once

// The title screen's state; default-constructed it is the program start.
struct TitleScreen {
    int menuOpen = 0;        // 0 = PRESS START stage, 1 = menu shown
    int cursor = 0;          // the entry of TITLE_ITEMS under the cursor
    int cursorY = 0;         // y of the two cursor marks
    int menuAlpha = 0;       // opacity of the menu layer
    int menuFadeIn = 0;      // 1 = the menu layer fades in, 0 = out
    int menuX = 0;           // x offset of the menu picture, slides 50 -> 0
    int pressStartBlink = 0; // frame counter of the PRESS START blink

    bool operator==(const TitleScreen&) const = default;
};
extern TitleScreen gTitle;

inline constexpr int& gTitleMenuOpen = gTitle.menuOpen;
inline constexpr int& gTitleCursor = gTitle.cursor;
inline constexpr int& gTitleCursorY = gTitle.cursorY;
inline constexpr int& gTitleMenuAlpha = gTitle.menuAlpha;
inline constexpr int& gTitleMenuFadeIn = gTitle.menuFadeIn;
inline constexpr int& gTitleMenuX = gTitle.menuX;
inline constexpr int& gPressStartBlink = gTitle.pressStartBlink;

// The title's entry values: PRESS START, the cursor on the arcade item.
void EnterTitleScreen();
// One frame: the PRESS START blink, the drawing, the input once the screen is
// clear, the menu's animation.
void RunTitleScreen();
void DrawTitle();
void UpdateTitleInput();
void UpdateTitleAnimation();
// What the entry under the cursor leads to.
int TitleChoiceUnderCursor();
