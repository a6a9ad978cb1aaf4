// The animations that play on panels, run by the main loop after the scene.
#pragma once

void UpdatePanelEffectTimers();
