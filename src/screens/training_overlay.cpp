// The training displays: each side's input history with frame counts, the
// attack marks and warnings on every panel, each fighter's action with its
// frame count, the damage read-out, and the line that tells a recording or
// the frame step. Drawing reads the bout and the scene and changes neither.
#include "bout/battle_state.h"
#include "bout/battle_words.h"
#include "bout/buttons.h"
#include "bout_view/move_names.h"
#include "kit/kit.h"
#include "screens/training.h"
#include "services/game_words.h"

#include <cstdio>

namespace {

// The history columns stand at the screen's edges between the game's combo
// counter and the bottom strip; the read-outs under the top strip, between
// the combo counters.
constexpr int SMALL = 12;       // font size of the displays
constexpr int HISTORY_FONT = 12;
constexpr int ROW = 14;         // a line of the read-outs and the panel labels
constexpr int HISTORY_ROW = 12;
constexpr int HISTORY_TOP = 139;
constexpr int HISTORY_W = 74;
constexpr int P1_HISTORY_X = 2;
constexpr int P2_HISTORY_X = 640 - 2 - HISTORY_W;
constexpr int FRAMES_RIGHT = 24;  // the frame counts end here, from the column's left
constexpr int READOUT_TOP = 90;
constexpr int P1_READOUT_X = 140;
constexpr int P2_READOUT_RIGHT = 500;
constexpr int STATUS_Y = 408;
constexpr int MOST_FRAMES_SHOWN = 999;

unsigned int Edge() { return GetColor(8, 8, 16); }  // 0 would draw no edge at all

// Width of a line in pixels, near enough to right-align it: the font's
// Latin letters are about half as wide as its kana and kanji.
int TextWidth(const char* text, int size) {
    int width = 0;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; ++c) {
        if (*c < 0x80) width += size * 11 / 20;
        else if ((*c & 0xC0) != 0x80) width += size;  // the lead byte of a wide character
    }
    return width;
}

void Text(int x, int y, const char* text, unsigned int color) { DrawString(x, y, text, color, Edge()); }

void TextRight(int right, int y, const char* text, unsigned int color) {
    Text(right - TextWidth(text, SMALL), y, text, color);
}

void Shade(int x1, int y1, int x2, int y2, int alpha) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
    DrawBox(x1, y1, x2, y2, GetColor(0, 0, 0), TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

// ---- Input history ----

struct ButtonMark {
    ButtonIndex button;
    const char* mark;
};
// Directions as arrows; shot, special 1, special 2 and super as the game names them.
constexpr ButtonMark BUTTON_MARKS[] = {
    {BUTTON_UP, "↑"}, {BUTTON_DOWN, "↓"}, {BUTTON_LEFT, "←"}, {BUTTON_RIGHT, "→"},
    {BUTTON_A, "射"}, {BUTTON_B, "①"},   {BUTTON_C, "②"},    {BUTTON_D, "必"},
};

void ButtonsText(int buttons, char* out, std::size_t size) {
    out[0] = '\0';
    std::size_t used = 0;
    for (const ButtonMark& m : BUTTON_MARKS) {
        if ((buttons & (1 << m.button)) == 0) continue;
        const int written = std::snprintf(out + used, size - used, "%s", m.mark);
        if (written < 0 || used + static_cast<std::size_t>(written) >= size) break;
        used += static_cast<std::size_t>(written);
    }
    if (used == 0) std::snprintf(out, size, "・");
}

void DrawHistory(const InputHistory& history, int left, unsigned int color) {
    Shade(left, HISTORY_TOP - 2, left + HISTORY_W, HISTORY_TOP + HISTORY_ROW * INPUT_HISTORY + 2, 150);
    SetFontSize(HISTORY_FONT);
    for (int i = 0; i < history.count && i < INPUT_HISTORY; ++i) {
        const int y = HISTORY_TOP + HISTORY_ROW * i;
        char frames[16], buttons[40];
        const int shown = history.frames[i] > MOST_FRAMES_SHOWN ? MOST_FRAMES_SHOWN : history.frames[i];
        std::snprintf(frames, sizeof frames, "%d", shown);
        ButtonsText(history.buttons[i], buttons, sizeof buttons);
        // Plain text on the column's own shade: fewer lines for the kit's
        // text cache than outlined ones.
        const unsigned int shade = i == 0 ? ColorWhite : color;
        DrawString(left + FRAMES_RIGHT - TextWidth(frames, HISTORY_FONT), y, frames, shade, 0);
        DrawString(left + FRAMES_RIGHT + 5, y, buttons, shade, 0);
    }
}

// ---- Marks and warnings ----

struct MarkLabel {
    HitMark mark;
    const char* label;
};
// Every attack mark a panel can hold, named by its move.
constexpr MarkLabel ATTACK_MARKS[] = {
    {&PanelCell::hitShot, "ショット"},         {&PanelCell::hitChargeShot, "チャージ"},
    {&PanelCell::hitBomb, "ボム"},             {&PanelCell::hitSp1Kind2, "スマッシュ"},
    {&PanelCell::hitSuper, "必殺技"},          {&PanelCell::hitSp1Kind3, "つむじ風"},
    {&PanelCell::hitSp1Kind4, "マグナム"},     {&PanelCell::hitMissile, "ミサイル"},
    {&PanelCell::hitSp1Kind6, "キャノン"},     {&PanelCell::hitSp1Kind7, "ウェーブ"},
    {&PanelCell::hitSp2Kind8, "飛び鎌"},       {&PanelCell::hitSp1Kind9, "遠斬り"},
    {&PanelCell::hitWarpSlash, "影討ち"},      {&PanelCell::hitSp2Kind1, "二段斬り"},
    {&PanelCell::hitSp2Kind2, "反撃波"},       {&PanelCell::hitSp2Kind3, "大樹"},
    {&PanelCell::hitSp2Kind4, "連射"},         {&PanelCell::hitSp2Kind7, "転移斬り"},
    {&PanelCell::hitSp1Kind8, "大鎌"},         {&PanelCell::hitSp2Kind9, "槍突き"},
    {&PanelCell::hitChargeKind10, "チャージ波"}, {&PanelCell::hitSp1Kind11, "一閃"},
    {&PanelCell::hitSp2Kind11, "双閃"},        {&PanelCell::hitSamidare, "サミダレ"},
    {&PanelCell::hitTimeBomb, "時限ボム"},     {&PanelCell::hitTimeBombBlast, "爆発"},
    {&PanelCell::hitSp2Kind12, "溜め撃ち"},    {&PanelCell::hitCyclone, "サイクロン"},
    {&PanelCell::hitSp1Kind13, "使魔突き"},    {&PanelCell::hitSp2Kind13, "使魔爆破"},
    {&PanelCell::hitBossShot, "光弾"},         {&PanelCell::hitBossBeam, "ビーム"},
    {&PanelCell::hitBossWave, "波動"},         {&PanelCell::hitBossMissile, "ミサイル"},
    {&PanelCell::hitBossBurst, "爆発"},        {&PanelCell::hitBossCore, "爆心"},
    {&PanelCell::hitRequiem, "鎮魂歌"},
};
// What warns of an attack to come: the warned panels and 狙溜's sight.
constexpr MarkLabel WARNINGS[] = {
    {&PanelCell::danger, "警告"},
    {&PanelCell::magnumMark, "照準"},
};

constexpr int PANEL_FACE_H = 60;  // the panel's top face; its picture adds the front edge

void Frame(int x, int y, int w, int h, unsigned int color) {
    DrawBox(x, y, x + w, y + 2, color, TRUE);
    DrawBox(x, y + h - 2, x + w, y + h, color, TRUE);
    DrawBox(x, y, x + 2, y + h, color, TRUE);
    DrawBox(x + w - 2, y, x + w, y + h, color, TRUE);
}

void DrawPanelMarks(const PanelCell& cell) {
    const char* labels[2] = {nullptr, nullptr};
    int attacks = 0;
    for (const MarkLabel& m : ATTACK_MARKS) {
        if (cell.*m.mark == 0) continue;
        if (attacks < 2) labels[attacks] = m.label;
        attacks += 1;
    }
    const char* warning = nullptr;
    for (const MarkLabel& m : WARNINGS)
        if (warning == nullptr && cell.*m.mark != 0) warning = m.label;
    if (attacks == 0 && warning == nullptr) return;
    const unsigned int red = GetColor(255, 60, 60);
    const unsigned int yellow = GetColor(255, 214, 64);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 55);
    DrawBox(cell.x, cell.y, cell.x + PANEL_W, cell.y + PANEL_FACE_H, attacks > 0 ? red : yellow, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 220);
    Frame(cell.x + 1, cell.y + 1, PANEL_W - 2, PANEL_FACE_H - 2, attacks > 0 ? red : yellow);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetFontSize(SMALL);
    int y = cell.y + 4;
    for (const char* label : labels) {
        if (label == nullptr) continue;
        Text(cell.x + 5, y, label, ColorWhite);
        y += ROW;
    }
    if (attacks > 2) {
        char more[32];
        std::snprintf(more, sizeof more, "ほか%d", attacks - 2);
        Text(cell.x + 5, y, more, ColorWhite);
    }
    if (warning != nullptr) TextRight(cell.x + PANEL_W - 5, cell.y + PANEL_FACE_H - ROW - 2, warning, yellow);
}

void DrawMarks() {
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 6; ++col) DrawPanelMarks(gPanelGrid[row][col]);
}

// ---- Moves and frame counts ----

// The action's name: the move of the kind the fighter performs (圧縮's drawn
// one), or what the action is.
const char* ActionName(const Fighter& f) {
    switch (f.action) {
        case ACTION_FLINCH: return "ひるみ";
        case ACTION_MOVE: return f.warpState != 0 ? "ワープ" : "移動";
        case ACTION_SHOT: return "ショット";
        case ACTION_CHARGE_SHOT: return "チャージショット";
        case ACTION_SPECIAL1: return MoveName(f.special1Kind, SLOT_SPECIAL1);
        case ACTION_SPECIAL2: return MoveName(f.special2Kind, SLOT_SPECIAL2);
        case ACTION_SUPER1: return MoveName(f.super1Kind, SLOT_SUPER1);
        case ACTION_SUPER2: return MoveName(f.super2Kind, SLOT_SUPER2);
        default: return nullptr;
    }
}

void MoveLine(const Fighter& f, char* out, std::size_t size) {
    out[0] = '\0';
    const char* name = f.isBoss == 0 ? ActionName(f) : nullptr;
    if (name == nullptr) return;
    const int duration = TimingOf(f, f.action).duration;
    std::snprintf(out, size, "%s  %d / %dF", name, f.animFrame, duration);
}

// ---- Damage ----

void DamageLines(const TrainingSide& t, char* hit, char* combo, std::size_t size) {
    hit[0] = combo[0] = '\0';
    if (t.comboHits <= 0) return;
    std::snprintf(hit, size, "ダメージ %d", t.lastDamage);
    std::snprintf(combo, size, "コンボ %dヒット  計 %d", t.comboHits, t.comboDamage);
}

void DrawReadouts(const TrainingDisplay& show) {
    SetFontSize(SMALL);
    const unsigned int moveColor = GetColor(160, 230, 255);
    const unsigned int pale = GetColor(170, 170, 185);
    for (int side = 1; side <= 2; ++side) {
        const Fighter& f = FighterOfSide(side);
        const TrainingSide& t = gBout.trainingSides[side];
        char move[96] = "", hit[64] = "", combo[64] = "";
        if (show.moves != 0) MoveLine(f, move, sizeof move);
        if (show.damage != 0) DamageLines(t, hit, combo, sizeof hit);
        const char* lines[3] = {move, hit, combo};
        // A combo that is over stays up, paler.
        const unsigned int colors[3] = {moveColor, t.inCombo != 0 ? ColorWhite : pale,
                                        t.inCombo != 0 ? GetColor(255, 220, 120) : pale};
        for (int i = 0; i < 3; ++i) {
            if (lines[i][0] == '\0') continue;
            const int y = READOUT_TOP + ROW * i;
            if (side == 1) Text(P1_READOUT_X, y, lines[i], colors[i]);
            else TextRight(P2_READOUT_RIGHT, y, lines[i], colors[i]);
        }
    }
}

}  // namespace

int HeldButtons(int side) {
    const Fighter& f = FighterOfSide(side);
    const int held[8] = {f.heldUp, f.heldDown, f.heldLeft, f.heldRight, f.heldA, f.heldB, f.heldC, f.heldD};
    int buttons = 0;
    for (int b = 0; b < 8; ++b)
        if (held[b] != 0) buttons |= 1 << b;
    return buttons;
}

void NoteInputs(InputHistory& history, int buttons) {
    if (history.count > 0 && history.buttons[0] == buttons) {
        if (history.frames[0] < MOST_FRAMES_SHOWN + 1) history.frames[0] += 1;
        return;
    }
    const int kept = history.count < INPUT_HISTORY ? history.count : INPUT_HISTORY - 1;
    for (int i = kept; i > 0; --i) {
        history.buttons[i] = history.buttons[i - 1];
        history.frames[i] = history.frames[i - 1];
    }
    history.buttons[0] = buttons;
    history.frames[0] = 1;
    history.count = kept + 1;
}

void DrawTrainingOverlays(const TrainingDisplay& show, const InputHistory (&history)[3]) {
    if (show.marks != 0) DrawMarks();
    if (show.inputs != 0) {
        DrawHistory(history[1], P1_HISTORY_X, GetColor(255, 170, 170));
        DrawHistory(history[2], P2_HISTORY_X, GetColor(170, 200, 255));
    }
    if (show.moves != 0 || show.damage != 0) DrawReadouts(show);
}

void DrawTrainingStatus() {
    char line[128] = "";
    unsigned int color = ColorWhite;
    const DummyRecording& r = gTraining.recording;
    if (r.recording != 0) {
        std::snprintf(line, sizeof line, "● ダミーを記録中  %d.%d / %d 秒   L で終わる", r.length / 60,
                      r.length % 60 / 6, DUMMY_RECORD_FRAMES / 60);
        color = GetColor(255, 90, 90);
    } else if (gTraining.frozen != 0) {
        std::snprintf(line, sizeof line, "コマ送り  R で1フレーム進む  (フレーム %d)", gBattleFrame);
        color = GetColor(120, 220, 255);
    } else if (gTraining.settings.dummyMode == DUMMY_PLAYBACK) {
        if (r.length > 0) std::snprintf(line, sizeof line, "▶ 記録を再生中  %d.%d 秒", r.length / 60, r.length % 60 / 6);
        else std::snprintf(line, sizeof line, "記録がありません  L で記録する");
    }
    if (line[0] == '\0') return;
    SetFontSize(14);
    const int width = TextWidth(line, 14);
    Shade(320 - width / 2 - 8, STATUS_Y - 2, 320 + width / 2 + 8, STATUS_Y + 17, 140);
    DrawString(320 - width / 2, STATUS_Y, line, color, Edge());
}
