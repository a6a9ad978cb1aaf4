// The arcade boss's sprite cells (520 x 400, facing left).
#pragma once

#include <cairo.h>

// Cell 0 idle, 1..9 the charging attack loop, 10 defeated.
void DrawBoss(cairo_t* cr, int cell);
