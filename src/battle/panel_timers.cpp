#include "battle/panel_timers.h"

// The panel animations come with the battle flow; empty until then.
void UpdatePanelEffectTimers() {}
