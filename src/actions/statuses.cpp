#include "actions/statuses.h"

// Statuses, effect timers and the shown gauges come with the actions; empty until then.
void TickStatuses(Fighter&) {}
void TickMoveEffects(Fighter&) {}
void FollowGauges(Fighter&) {}
