// Drawing of the selection screen: the sliding layers, the pointers and
// portraits, and the control-type and stage panels with their texts.
#include <cstdio>

#include "bout/battle_state.h"
#include "kit/kit.h"
#include "screens/screen_common.h"
#include "screens/online_state.h"
#include "screens/select.h"
#include "screens/select_texts.h"
#include "services/assets.h"
#include "screens/scene_machine.h"

namespace {

constexpr int FONT_SIZE = 15;
constexpr int HEADER_Y = 240;
constexpr int STAGE_MARK_Y = 175;
// These equal the low bounds of select.cpp's DIFFICULTY_X and DIFFICULTY_Y spans, so each icon
// sits on the area that picks it; change both together.
constexpr int DIFFICULTY_ICON_X = 501;
constexpr int DIFFICULTY_ICON_Y[3] = {170, 270, 370};

// The steps' values rise in order, so this holds for the character, stage and done steps; tips,
// portraits and free pointers appear only from the character step on.
bool FromCharacterStep() { return gSelectStep >= SELECT_CHARACTERS; }

// The five layers share one opacity, and the menu layer, banners and tips frame share another; the
// blend mode is reset at the end so later drawing is opaque.
void DrawLayers() {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, gLayerAlpha);
    DrawGraph(gLayerX1, 0, gImgCharSelectLayer1, TRUE);
    DrawGraph(gLayerX2, 0, gImgCharSelectLayer2, TRUE);
    DrawGraph(gLayerX3, 0, gImgCharSelectLayer3, TRUE);
    DrawGraph(gLayerX4, 0, gImgCharSelectLayer4, TRUE);
    DrawGraph(gLayerX5, 0, gImgCharSelectLayer5, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, gMenuLayerAlpha);
    DrawGraph(0, gMenuLayerY, gImgCharSelectMenu, TRUE);
    DrawGraph(gP1BannerX, 0, gImgCharSelectP1, TRUE);
    DrawGraph(gP2BannerX, 0, gArcadeMode == 1 ? gImgCharSelectP2Arcade : gImgCharSelectP2, TRUE);
    DrawGraph(202, gTipsFrameY, gImgTipsFrame, TRUE);
    if (FromCharacterStep()) DrawGraph(202, 400, gImgTips[ClampIndex(gTipIndex, TIP_COUNT)], TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

// Drawn only while the pointer is on a slot; the clamp to 18 cells keeps the random slot's cell 17
// in range.
void DrawPortrait(const Fighter& f, int x) {
    if (f.onCharacter == 1) DrawGraph(x, 70, gImgCharPortrait[ClampIndex(f.portrait, 18)], TRUE);
}

void DrawDecidedFlash(const Fighter& f, int picture) {
    if (f.decided != 1) return;
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, f.flashAlpha);
    DrawGraph(0, 0, picture, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

// Back icon, mode name, portraits or difficulty, and the decided flashes.
void DrawSelectionMarks() {
    if (gP1.onBack == 1 || gP2.onBack == 1) DrawGraph(0, 0, gImgBackIcon, TRUE);
    // Arcade is tested first, so it picks picture 0 even when training is also set; otherwise 2
    // for training, 1 for versus.
    DrawGraph(512, gMenuLayerY + 10, gImgModeName[gArcadeMode == 1 ? 0 : (gTrainingMode == 1 ? 2 : 1)], TRUE);
    if (FromCharacterStep()) {
        DrawPortrait(gP1, 10);
        if (gArcadeMode == 1) {
            // The difficulty 1..3 becomes icon index 0..2; for example difficulty 2 gives index 1,
            // drawn at y 270, in the place of player 2's portrait.
            const int d = ClampIndex(gArcadeDifficulty - 1, 3);
            DrawGraph(DIFFICULTY_ICON_X, DIFFICULTY_ICON_Y[d], gImgDifficultyIcon[d], TRUE);
        } else {
            DrawPortrait(gP2, 450);
        }
    }
    DrawDecidedFlash(gP1, gImgDecidedP1);
    DrawDecidedFlash(gP2, gImgDecidedP2);
}

void DrawPointers() {
    DrawGraph(gP1.cursorX, gP1.cursorY, gImgSelectIcon[0], TRUE);
    if (gArcadeMode == 0) DrawGraph(gP2.cursorX, gP2.cursorY, gImgSelectIcon[1], TRUE);
}

// Draws nothing when player 1 alone chooses; otherwise a red player 1 header, or in player 2's
// step a blue one plus a yellow line when player 1 holds the keyboard.
void DrawHeaders() {
    if (OneSideChoosesControl()) return;
    if (gSelectStep == SELECT_P1_CONTROL) {
        DrawString(10, HEADER_Y, kHeaderPlayer1, ColorRed, 0);
    } else {
        DrawString(10, HEADER_Y, kHeaderPlayer2, ColorBlue, 0);
        if (gP1.controlType == CONTROL_KEYBOARD) DrawString(310, HEADER_Y, kHeaderNoKeyboard, ColorYellow, 0);
    }
}

// A control type outside the guide table draws no guide.
void DrawGuide(int controlType) {
    if (controlType < 0 || controlType >= CONTROL_CHOICES) return;
    const GuideText& guide = kControlGuides[controlType];
    for (int i = 0; i < guide.count; ++i)
        DrawString(guide.lines[i].x, guide.lines[i].y, guide.lines[i].text, ColorWhite, 0);
}

// The panel is stretched between its moving corners; its texts and marks wait until it is fully
// open, the same test that lets select.cpp accept input.
void DrawControlPanel() {
    const int picture = gTrainingMode == 1  ? gImgControlSelectTraining
                        : gArcadeMode == 1 ? gImgControlSelectArcade
                                           : gImgControlSelect;
    DrawExtendGraph(gCtrlPanelX1, gCtrlPanelY1, gCtrlPanelX2, gCtrlPanelY2, picture, TRUE);
    if (gCtrlPanelX1 != 0 || gCtrlPanelY1 != 0) return;
    SetFontSize(FONT_SIZE);
    DrawHeaders();
    // The guide follows the side whose step it is.
    DrawGuide(gSelectStep == SELECT_P2_CONTROL ? gP2.controlType : gP1.controlType);
    DrawGraph(gP1.cursorX, gP1.cursorY, gImgSelectIcon2[0], TRUE);
    if (OneSideChoosesControl()) return;
    DrawGraph(gP2.cursorX, gP2.cursorY, gImgSelectIcon2[1], TRUE);
    // When both sides share a control type, a third icon marks the shared choice over player 1's
    // mark.
    if (gP1.controlType == gP2.controlType) DrawGraph(gP1.cursorX, gP1.cursorY, gImgSelectIcon2[2], TRUE);
}

void DrawStagePanel() {
    DrawExtendGraph(gStagePanelX1, gStagePanelY1, gStagePanelX2, gStagePanelY2, gImgStageSelect, TRUE);
    // A null entry in a stage's text lines leaves that line blank.
    if (gStagePanelX1 != 0 || gStagePanelY1 != 0) return;
    SetFontSize(FONT_SIZE);
    const char* const* lines = kStageTexts[ClampIndex(gStageCursor, STAGE_CHOICES)];
    for (int i = 0; i < STAGE_TEXT_LINES; ++i)
        if (lines[i] != nullptr) DrawString(STAGE_TEXT_X, STAGE_TEXT_Y[i], lines[i], ColorWhite, 0);
    DrawGraph(gStageMarkX, STAGE_MARK_Y, gImgSelectIcon2[3], TRUE);
}

}  // namespace

// Online: which side this player has, and what the other is doing.
void DrawOnlineLine() {
    // A half-transparent strip along the bottom: this machine's side, then a status that depends
    // on hosting in the stage step, or shows only while the other side is undecided, else stays
    // empty.
    const Fighter& other = gOnline.localSide == 0 ? gP2 : gP1;
    const char* side = gOnline.localSide == 0 ? "オンライン対戦: あなたは左 (1P)" : "オンライン対戦: あなたは右 (2P)";
    const char* doing = "";
    if (gSelectStep == SELECT_STAGE) doing = gOnline.host ? "ステージを選んでください" : "ホストがステージを選んでいます";
    else if (other.decided == 0) doing = "相手がキャラクターを選んでいます";
    char line[ONLINE_LINE];
    // snprintf cuts the joined text to ONLINE_LINE bytes rather than overrunning the buffer.
    std::snprintf(line, sizeof line, "%s   %s", side, doing);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 170);
    DrawBox(0, 458, 640, 480, ColorBlack, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetFontSize(FONT_SIZE);
    DrawString(8, 461, line, ColorWhite, 0);
}

void DrawSelectScreen() {
    DrawGraph(0, 0, gImgCharSelect, TRUE);
    DrawLayers();
    // The marks wait until the first layer has slid fully in.
    if (gLayerX1 == 0) DrawSelectionMarks();
    if (FromCharacterStep()) DrawPointers();
    // One opacity fades whichever panel is shown; it falls to 0 in the character step, so the
    // panel vanishes before side input opens.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, gSelectPanelAlpha);
    if (gSelectStep == SELECT_P1_CONTROL || gSelectStep == SELECT_P2_CONTROL) DrawControlPanel();
    else if (gSelectStep == SELECT_STAGE) DrawStagePanel();
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    // Drawn last so the online strip sits above everything else.
    if (gOnline.active == 1) DrawOnlineLine();
}
