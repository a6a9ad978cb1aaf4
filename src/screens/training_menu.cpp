// The training menu, opened with the pause button in a session: the dummy,
// its recording, the gauges, the displays, the frame step, the reset and the
// ways out. It only changes the scene's settings and asks for commands; the
// bout hears of them through the next step's training word.
#include "bout/battle_state.h"
#include "bout/buttons.h"
#include "kit/kit.h"
#include "screens/screen_common.h"
#include "screens/training.h"
#include "services/assets.h"
#include "services/game_words.h"
#include "services/screen_boxes.h"
#include "services/sounds.h"

#include <cstdio>

namespace {

// Each names list is read at the index of a setting's value minus its row's `first`. The order of
// these strings is therefore the order in which left and right step through the values.
const char* const DUMMY_NAMES[] = {"立ったまま", "歩き回る", "コンピュータ", "記録を再生"};
const char* const LEVEL_NAMES[] = {"弱い", "ふつう", "強い"};
const char* const RESPONSE_NAMES[] = {"なし",     "ショット", "特殊攻撃1", "特殊攻撃2", "必殺技",
                                      "前へ移動", "後ろへ移動", "上へ移動",  "下へ移動"};
const char* const HP_NAMES[] = {"減ったまま", "コンボ後に回復"};
const char* const SP_NAMES[] = {"そのまま", "常に満タン"};
const char* const GAUGE_NAMES[] = {"そのまま", "半分", "満タン"};
const char* const SHOW_NAMES[] = {"表示しない", "表示する"};
const char* const ON_OFF_NAMES[] = {"オフ", "オン"};

// These checks fail the build when a mode count changes without its names list changing to match,
// or the other way round.
static_assert(sizeof DUMMY_NAMES / sizeof DUMMY_NAMES[0] == DUMMY_MODES);
static_assert(sizeof LEVEL_NAMES / sizeof LEVEL_NAMES[0] == TRAINING_COMPUTER_LEVELS);
static_assert(sizeof RESPONSE_NAMES / sizeof RESPONSE_NAMES[0] == DUMMY_RESPONSES);
static_assert(sizeof GAUGE_NAMES / sizeof GAUGE_NAMES[0] == SUPER_GAUGE_MODES);

// Closing only clears menuOpen. menuCursor is left as it was, so the next opening starts on the
// same row.
void CloseMenu() { gTraining.menuOpen = 0; }

// Starts or stops the dummy recording through ToggleDummyRecording and then closes the menu. Play
// returns to the bout without a second button press.
void RecordCommand() {
    ToggleDummyRecording();
    CloseMenu();
}

// Only asks for the reset through AskTrainingReset, then closes the menu.
void ResetCommand() {
    AskTrainingReset();
    CloseMenu();
}

// Sets the leave request and its target together, turns the frame step off and closes the menu.
// The scene sees leaveAsked with exitTo already set and frozen at 0. The two leave rows pass
// TRAINING_TO_SELECT or TRAINING_TO_TITLE.
void Leave(int exitTo) {
    gTraining.leaveAsked = 1;
    gTraining.exitTo = exitTo;
    gTraining.frozen = 0;
    CloseMenu();
}

// One row: a setting stepped with left and right through its named values
// (the setting's value minus `first` picks the name), or a command run by
// the confirm button. `groupStart` draws a rule above it; a `computerOnly`
// row is drawn dim while the dummy is not the computer.
struct MenuRow {
    const char* label;
    // Returns the address of the int this row edits. Null marks a command row, and both RowValue
    // and TrainingMenuInput branch on that test.
    int* (*setting)();
    const char* const* names;
    // Example: the computer strength row has first 1 and count 3, so values 1, 2 and 3 show names
    // 0, 1 and 2.
    int count;
    int first;
    // Runs on confirm when setting is null. RowValue also compares it with RecordCommand to find
    // the row that shows the recording's length.
    void (*command)();
    bool groupStart;
    // Defaults to false so rows can leave it out. Only the computer strength row sets it.
    bool computerOnly = false;
};

// Gives a names array's length at compile time, so each row's count is taken from its own list.
template <int N>
constexpr int Count(const char* const (&)[N]) {
    return N;
}

// The rows use only sides 1 and 2: rows labelled 自分 use side 1 and rows labelled ダミー use side 2.
TrainingSideSettings& Side(int side) { return gTraining.settings.sides[side]; }

// Rows are drawn and walked in this order, ROW_STEP apart. With 18 rows the last one sits at y =
// 64 + 20 × 17 = 404, which is above the hint line at 432.
const MenuRow MENU_ROWS[] = {
    {"ダミーの動き", [] { return &gTraining.settings.dummyMode; }, DUMMY_NAMES, Count(DUMMY_NAMES), 0, nullptr, false},
    {"コンピュータの強さ", [] { return &gTraining.settings.computerLevel; }, LEVEL_NAMES, Count(LEVEL_NAMES), 1,
     nullptr, false, true},
    {"やられた直後の反撃", [] { return &gTraining.settings.response; }, RESPONSE_NAMES, Count(RESPONSE_NAMES), 0,
     nullptr, false},
    {"ダミーの動きを記録", nullptr, nullptr, 0, 0, RecordCommand, false},
    {"自分の体力", [] { return &Side(1).refillHp; }, HP_NAMES, Count(HP_NAMES), 0, nullptr, true},
    {"ダミーの体力", [] { return &Side(2).refillHp; }, HP_NAMES, Count(HP_NAMES), 0, nullptr, false},
    {"自分のSP", [] { return &Side(1).fullSp; }, SP_NAMES, Count(SP_NAMES), 0, nullptr, false},
    {"ダミーのSP", [] { return &Side(2).fullSp; }, SP_NAMES, Count(SP_NAMES), 0, nullptr, false},
    {"自分の必殺ゲージ", [] { return &Side(1).superGauge; }, GAUGE_NAMES, Count(GAUGE_NAMES), 0, nullptr, false},
    {"ダミーの必殺ゲージ", [] { return &Side(2).superGauge; }, GAUGE_NAMES, Count(GAUGE_NAMES), 0, nullptr, false},
    {"入力履歴", [] { return &gTraining.settings.display.inputs; }, SHOW_NAMES, Count(SHOW_NAMES), 0, nullptr, true},
    {"攻撃マークと警告", [] { return &gTraining.settings.display.marks; }, SHOW_NAMES, Count(SHOW_NAMES), 0,
     nullptr, false},
    {"技とフレーム数", [] { return &gTraining.settings.display.moves; }, SHOW_NAMES, Count(SHOW_NAMES), 0, nullptr,
     false},
    {"ダメージ", [] { return &gTraining.settings.display.damage; }, SHOW_NAMES, Count(SHOW_NAMES), 0, nullptr, false},
    {"コマ送り", [] { return &gTraining.frozen; }, ON_OFF_NAMES, Count(ON_OFF_NAMES), 0, nullptr, true},
    {"リセット", nullptr, nullptr, 0, 0, ResetCommand, false},
    {"キャラクター選択へ", nullptr, nullptr, 0, 0, [] { Leave(TRAINING_TO_SELECT); }, true},
    {"タイトルへ", nullptr, nullptr, 0, 0, [] { Leave(TRAINING_TO_TITLE); }, false},
};
// Up and down wrap the cursor over this count.
constexpr int MENU_ROW_COUNT = static_cast<int>(sizeof MENU_ROWS / sizeof MENU_ROWS[0]);

// `pressed` holds one bit per ButtonIndex: bit n is set when button n was pressed.
bool Pressed(int pressed, ButtonIndex button) { return (pressed & (1 << button)) != 0; }

// The pause menu's buttons: the keyboard confirms with A (C) and cancels
// with SELECT (Esc), the pad with C (circle) and B (cross).
bool ConfirmPressed(int pressed) {
    return Pressed(pressed, gP1.selectedControlType == CONTROL_PAD ? BUTTON_C : BUTTON_A);
}
bool CancelPressed(int pressed) {
    return Pressed(pressed, gP1.selectedControlType == CONTROL_PAD ? BUTTON_B : BUTTON_SELECT);
}

// Steps a setting by one of its values, wrapping.
void StepSetting(const MenuRow& row, bool forward) {
    // The value is turned into a zero-based index, stepped over `count` and shifted back by
    // `first`. Example: computer strength 3 is index 2; stepping forward wraps to index 0, which
    // stores 1.
    int* value = row.setting();
    const int index = *value - row.first;
    *value = row.first + (forward ? WrapNext(index, row.count) : WrapPrev(index, row.count));
}

// ---- Drawing ----

constexpr int WINDOW_LEFT = 112, WINDOW_RIGHT = 528, WINDOW_TOP = 22, WINDOW_BOTTOM = 458;
constexpr int TITLE_Y = 32;
constexpr int FIRST_ROW_Y = 64;
// Used both for the row spacing and for the height of the cursor band.
constexpr int ROW_STEP = 20;
constexpr int LABEL_X = 136;
constexpr int VALUE_X = 346;
constexpr int HINT_Y = 432;
constexpr int FONT = 14;

// Dark outline colour used for the title. The row text passes 0 instead.
unsigned int Edge() { return GetColor(8, 8, 16); }

// Fills `out` with the row's value text, or leaves it empty for commands other than recording.
// DrawTrainingMenu skips empty text.
void RowValue(const MenuRow& row, int index, char* out, std::size_t size) {
    out[0] = '\0';
    if (row.setting != nullptr) {
        // The index goes through ClampIndex before it reads `names`. Only the cursor row gets the
        // ◀ ▶ arrows.
        const int value = ClampIndex(*row.setting() - row.first, row.count);
        if (index == gTraining.menuCursor) std::snprintf(out, size, "◀ %s ▶", row.names[value]);
        else std::snprintf(out, size, "%s", row.names[value]);
    } else if (row.command == RecordCommand) {
        const DummyRecording& r = gTraining.recording;
        // Shows seconds and tenths. For example, a length of 150 gives 150 / 60 = 2 and 150 % 60 /
        // 6 = 5, which prints as 2.5.
        if (r.length > 0) std::snprintf(out, size, "記録あり %d.%d 秒", r.length / 60, r.length % 60 / 6);
        else std::snprintf(out, size, "記録なし");
    }
}

// A row that does nothing in the present settings is drawn dim.
bool RowDim(const MenuRow& row) { return row.computerOnly && gTraining.settings.dummyMode != DUMMY_COMPUTER; }

}  // namespace

// START or cancel closes the menu and returns, so nothing else in that press acts. Otherwise the
// cursor moves first, and the row under the possibly new cursor reacts to the same press.
void TrainingMenuInput(int pressed) {
    if (Pressed(pressed, BUTTON_START) || CancelPressed(pressed)) {
        CloseMenu();
        PlayOnce(gSndCancel);
        return;
    }
    int& cursor = gTraining.menuCursor;
    // The stored cursor goes through ClampIndex before it indexes MENU_ROWS.
    cursor = ClampIndex(cursor, MENU_ROW_COUNT);
    // If up and down arrive together, up wins because of the else.
    if (Pressed(pressed, BUTTON_UP)) {
        cursor = WrapPrev(cursor, MENU_ROW_COUNT);
        PlayOnce(gSndSelect);
    } else if (Pressed(pressed, BUTTON_DOWN)) {
        cursor = WrapNext(cursor, MENU_ROW_COUNT);
        PlayOnce(gSndSelect);
    }
    const MenuRow& row = MENU_ROWS[cursor];
    if (row.setting != nullptr) {
        const bool left = Pressed(pressed, BUTTON_LEFT);
        // Confirm also steps a setting forward. If left and right are both pressed, StepSetting
        // receives `right` and steps forward.
        const bool right = Pressed(pressed, BUTTON_RIGHT) || ConfirmPressed(pressed);
        if (left || right) {
            StepSetting(row, right);
            PlayOnce(gSndSelect);
        }
    } else if (ConfirmPressed(pressed)) {
        row.command();
        PlayOnce(gSndDecide);
    }
}

void DrawTrainingMenu() {
    DarkenScreen();
    // The blend mode stays set until it is changed, so each translucent box is followed by a
    // return to NOBLEND before opaque drawing.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 215);
    DrawBox(WINDOW_LEFT, WINDOW_TOP, WINDOW_RIGHT, WINDOW_BOTTOM, GetColor(10, 14, 36), TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    const unsigned int gold = GetColor(232, 190, 80);
    DrawBox(WINDOW_LEFT, WINDOW_TOP, WINDOW_RIGHT, WINDOW_TOP + 2, gold, TRUE);
    DrawBox(WINDOW_LEFT, WINDOW_BOTTOM - 2, WINDOW_RIGHT, WINDOW_BOTTOM, gold, TRUE);
    SetFontSize(16);
    DrawString(LABEL_X - 8, TITLE_Y, "トレーニングメニュー", gold, Edge());

    SetFontSize(FONT);
    const unsigned int rule = GetColor(70, 110, 160);
    const unsigned int dim = GetColor(120, 125, 145);
    const unsigned int valueColor = GetColor(150, 220, 255);
    for (int i = 0; i < MENU_ROW_COUNT; ++i) {
        const MenuRow& row = MENU_ROWS[i];
        const int y = FIRST_ROW_Y + ROW_STEP * i;
        if (row.groupStart) DrawBox(LABEL_X - 8, y - 3, WINDOW_RIGHT - 24, y - 2, rule, TRUE);
        if (i == gTraining.menuCursor) {
            SetDrawBlendMode(DX_BLENDMODE_ALPHA, 110);
            // The highlight band runs from y - 1 to y + ROW_STEP - 3, which leaves a gap before
            // the next row.
            DrawBox(WINDOW_LEFT + 12, y - 1, WINDOW_RIGHT - 12, y + ROW_STEP - 3, GetColor(40, 140, 220), TRUE);
            SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        }
        // A dim row greys both its label and its value.
        const bool faint = RowDim(row);
        DrawString(LABEL_X, y, row.label, faint ? dim : ColorWhite, 0);
        // snprintf cuts longer text to fit these 96 bytes, including the arrows.
        char value[96];
        RowValue(row, i, value, sizeof value);
        if (value[0] != '\0') DrawString(VALUE_X, y, value, faint ? dim : valueColor, 0);
    }
    SetFontSize(13);
    // The hint follows the same control type test as ConfirmPressed and CancelPressed.
    const char* hint = gP1.selectedControlType == CONTROL_PAD
                           ? "↑↓ 選ぶ   ←→ 変える   ○ 決める   START・× 閉じる"
                           : "↑↓ 選ぶ   ←→ 変える   C 決める   Space・Esc 閉じる";
    DrawString(LABEL_X, HINT_Y, hint, GetColor(200, 205, 220), 0);
}
