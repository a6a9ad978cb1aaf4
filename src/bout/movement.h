// Stepping between panels, panel effects on fighters, panel ownership, the
// forced slides and the per-fighter upkeep (knock-out, occupancy, blink, sp).
#pragma once

struct Fighter;

// The direction-button step of ControlFighter: one panel in the first
// direction pressed this frame, if the panel may be entered.
void StepByDirection(Fighter& self, const Fighter& opponent);
// Fire, water and iron panels under the fighter.
void TickPanelEffects(Fighter& self);
// hp clamp, spent barrier, stolen-panel timers and the panel image refresh.
void UpdatePanelOwnership(Fighter& self);
// Gauge clamps, knock-out, HUD positions, occupancy, blink, sp regeneration.
void UpdateFighterUpkeep(Fighter& self, Fighter& opponent);
// Moves posX toward slideTargetX.
void UpdateForcedSlide(Fighter& self);
