// What a charge shot does to the fighter it hits, by the attacker's charge kind.
#pragma once

struct Fighter;

// Runs after a charge shot's hit has landed (not when it was guarded or absorbed).
void ApplyChargeShotEffect(Fighter& attacker, Fighter& defender);
