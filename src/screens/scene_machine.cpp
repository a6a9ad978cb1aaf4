/*
 * Defines the one SceneMachine that the header's global references alias.
 */
#include "screens/scene_machine.h"

SceneMachine gSceneMachine;
