// Pieces of the battle drawing shared by the render files. Every picture
// array is read through Cell(), so a frame field out of range draws nothing
// instead of reading past the array.
#pragma once

struct Fighter;

template <int N>
int Cell(const int (&images)[N], int index) {
    return index >= 0 && index < N ? images[index] : 0;
}

// Panel corner for any (row, column): the cell's own position inside the
// grid, the same spacing continued outside it.
int PanelX(int row, int col);
int PanelY(int row, int col);

// DrawGraph for side 1, DrawTurnGraph (mirrored) for side 2.
void DrawSided(const Fighter& f, int x, int y, int handle);
void DrawPlain(int x, int y, int handle);
void DrawMirrored(int x, int y, int handle);
void DrawCentred(int x, int y, double scale, double angle, int handle);

// Move effects (a table of drawers), object sparks, cell animations, KO
// debris and the damage-halving effect, in drawing order.
void DrawMoveEffects();
void DrawObjectSparks();
void DrawCellAnimations();
void DrawKoPieces();
void DrawDamageHalving();
// HUD, super-move name, banners and pause window.
void DrawHud();
void DrawSuperName();
void DrawBanners();
void DrawPauseWindow();
