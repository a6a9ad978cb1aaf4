// The title screen: PRESS START, then the three-item menu.
#pragma once

extern int gTitleMenuOpen;     // 0 = PRESS START stage, 1 = menu shown
extern int gTitleCursor;       // 0 arcade, 1 versus, 2 how to play
extern int gTitleCursorY;      // y of the two cursor marks
extern int gTitleMenuAlpha;    // opacity of the menu layer
extern int gTitleMenuFadeIn;   // 1 = the menu layer fades in, 0 = out
extern int gTitleMenuX;        // x offset of the menu picture, slides 50 -> 0
extern int gPressStartBlink;   // frame counter of the PRESS START blink

void DrawTitle();
void UpdateTitleInput();
void UpdateTitleAnimation();
