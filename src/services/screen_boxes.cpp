/*
 * Draws full-screen boxes with alpha blending, then turns blending off so that later draws are
 * opaque again.
 */
#include "services/screen_boxes.h"

#include "kit/kit.h"
#include "services/game_words.h"

namespace {
constexpr int HALF_ALPHA = 127;
}  // namespace

void DrawScreenBox(int alpha, unsigned int color) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
    DrawBox(0, 0, SCREEN_W, SCREEN_H, color, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void DarkenScreen() { DrawScreenBox(HALF_ALPHA, ColorBlack); }
