// The words GetJoypadInputState answers with: its input sources and the
// bits of its answer. Constants only, so that code which never calls the kit
// (the bout, which takes these words as its input) can read them.
#pragma once

// Input sources for GetJoypadInputState.
constexpr int DX_INPUT_PAD1 = 0x0001;
constexpr int DX_INPUT_PAD2 = 0x0002;
constexpr int DX_INPUT_KEY = 0x1000;
constexpr int DX_INPUT_KEY_PAD1 = 0x1001;

// Bits of GetJoypadInputState. Default keyboard keys in brackets.
constexpr int PAD_INPUT_DOWN = 0x0001;   // down arrow, keypad 2
constexpr int PAD_INPUT_LEFT = 0x0002;   // left arrow, keypad 4
constexpr int PAD_INPUT_RIGHT = 0x0004;  // right arrow, keypad 6
constexpr int PAD_INPUT_UP = 0x0008;     // up arrow, keypad 8
constexpr int PAD_INPUT_1 = 0x0010;      // Z / pad button 1 (triangle)
constexpr int PAD_INPUT_2 = 0x0020;      // X / pad button 2 (circle)
constexpr int PAD_INPUT_3 = 0x0040;      // C / pad button 3 (cross)
constexpr int PAD_INPUT_4 = 0x0080;      // A / pad button 4 (square)
constexpr int PAD_INPUT_5 = 0x0100;      // S / pad button 5
constexpr int PAD_INPUT_6 = 0x0200;      // D / pad button 6
constexpr int PAD_INPUT_7 = 0x0400;      // Q / pad button 7 (L1)
constexpr int PAD_INPUT_8 = 0x0800;      // W / pad button 8 (R1)
constexpr int PAD_INPUT_9 = 0x1000;      // Esc / pad button 9 (Start)
constexpr int PAD_INPUT_10 = 0x2000;     // Space / pad button 10 (Select)
