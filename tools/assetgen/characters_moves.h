// What each of the 60 sprite cells of a fighter shows: a pose plus the
// flourishes around it.
#pragma once

#include <functional>
#include <vector>

#include "characters_figure.h"

struct FxContext {
    const Look& look;
    const Joints& j;
    double s;  // scale: 1 in the battle sheets
};
using FxFn = std::function<void(cairo_t*, const FxContext&)>;

struct CellArt {
    Pose pose;
    std::vector<Pose> ghosts;  // afterimages, drawn faded and tinted behind
    std::vector<FxFn> behind, front;
};

// The standing pose of the fighter with its weapon at rest.
Pose HoldPose(const Look& look);

// Keyframed poses: (frame, pose) pairs in increasing frame order, eased.
Pose Keyed(std::initializer_list<std::pair<double, Pose>> keys, double f);

// Cells 0..19: the actions every fighter shares.
CellArt CommonCell(const Look& look, int cell);
// Cells 20..59: the two specials and the two supers, 10 frames each.
CellArt MoveCell(const Look& look, int slot, int frame);  // slot 0..3

CellArt CellFor(const Look& look, int cell);

// Draws cell `cell` of the fighter with its feet at anchor.
void DrawFighterCell(cairo_t* cr, const Look& look, int cell, Vec anchor, double scale);
// The energy colour of a fighter's shots and glows.
Col EnergyColour(const Look& look);
