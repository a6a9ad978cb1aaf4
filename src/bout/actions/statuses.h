// Timed statuses, move-effect timers, KO debris and the shown gauges.
#pragma once

struct Fighter;

void TickStatuses(Fighter& f);
void TickMoveEffects(Fighter& f);
void FollowGauges(Fighter& f);
