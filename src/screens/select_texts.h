// The texts the selection screen draws: the control-type guides, the stage
// descriptions and the step headers.
#pragma once

struct ScreenText {
    int x, y;
    const char* text;  // UTF-8
};

// The lines of one control type's guide, drawn in white.
struct GuideText {
    const ScreenText* lines;
    int count;
};

constexpr int CONTROL_CHOICES = 3;  // keyboard, pad, computer
constexpr int STAGE_CHOICES = 8;
constexpr int STAGE_TEXT_LINES = 3;
constexpr int STAGE_TEXT_X = 10;
inline constexpr int STAGE_TEXT_Y[STAGE_TEXT_LINES] = {255, 270, 285};

extern const GuideText kControlGuides[CONTROL_CHOICES];
// Per stage choice; nullptr where a choice has no such line.
extern const char* const kStageTexts[STAGE_CHOICES][STAGE_TEXT_LINES];

extern const char* const kHeaderPlayer1;     // player 1's control-type step, red
extern const char* const kHeaderPlayer2;     // player 2's control-type step, blue
extern const char* const kHeaderNoKeyboard;  // player 2's step while player 1 has the keyboard, yellow
