/*
 * Starts the kit in a window, runs one frame pass each time ProcessMessage succeeds until it
 * reports an end, then shuts the kit down.
 */
#include "shell/main_loop.h"

#include "kit/kit.h"

int GameMain() {
    ChangeWindowMode(TRUE);
    SetMainWindowText("ガルヴェイン");
    SetOutApplicationLogValidFlag(FALSE);
    SetWindowIconID(1);
    if (DxLib_Init() == -1) return -1;
    while (ProcessMessage() == 0) RunFramePass();
    DxLib_End();
    return 0;
}

void RunFramePass() {
    ClearDrawScreen(nullptr);
    ScreenFlip();
}

void UpdateFadeAndTransitions() {}
