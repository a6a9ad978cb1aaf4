// The animations that play on panels, advanced at the end of each bout step.
#pragma once

void UpdatePanelEffectTimers();
