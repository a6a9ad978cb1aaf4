#include "screens/battle_scene.h"

#include "bout/battle_state.h"
#include "bout/buttons.h"
#include "bout_view/bout_pictures.h"
#include "bout_view/bout_view.h"
#include "bout_view/render.h"
#include "kit/kit.h"
#include "screens/scene_machine.h"
#include "services/input.h"

BattleScreen gBattleScreen;

BoutInput ReadBoutInput() {
    BoutInput input;
    input.side1 = static_cast<std::uint32_t>(GetJoypadInputState(gP1.padType));
    input.side2 = static_cast<std::uint32_t>(GetJoypadInputState(gP2.padType));
    input.menu = static_cast<std::uint32_t>(GetJoypadInputState(DX_INPUT_KEY_PAD1));
    return input;
}

void ReadBoutSides() {
    const BoutInput now = ReadBoutInput();
    gBattleScreen.sidesRead.side1 = now.side1;
    gBattleScreen.sidesRead.side2 = now.side2;
}

void UpdateButtons(Fighter* f) { ApplyButtons(*f, GetJoypadInputState(f->padType)); }

void StartBattleScene() {
    BoutStart start;
    // The bout draws on from the kit's generator (and hands it back when it
    // ends): its numbers are those the kit would have given.
    start.seed = GetRandState();
    start.computerPace = gArcadeMode != 0 ? gArcadeDifficulty : 0;
    start.pausePadNow = gMenuPadNow;
    start.pausePadPrev = gMenuPadPrev;
    SetUpBout(start);
    EnterBoutView();
    PrepareBoutPictures();
    gScene = SCENE_BATTLE;
}

void BattleScene() {
    gLastBoutInput = gBattleScreen.sidesRead;
    gLastBoutInput.menu = static_cast<std::uint32_t>(GetJoypadInputState(DX_INPUT_KEY_PAD1));
    const BoutEvents& events = StepBout(gLastBoutInput);
    gBattleScreen.stepped = 1;
    // The menus follow the bout's read-out of the keyboard and pad 1.
    gMenuPadNow = gBout.pausePadNow;
    gMenuPadPrev = gBout.pausePadPrev;
    gMenuPadPressed = gMenuPadNow & ~gMenuPadPrev;
    PlayBoutEvents(events);
    DrawBattle();
    AdvanceBoutView();
}
