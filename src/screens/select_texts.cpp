// The texts the selection screen draws itself; every other word on the
// screen is part of its pictures. The gaps in the guide lines are
// ideographic spaces (U+3000), written as escapes so they can be counted.
#include "screens/select_texts.h"

namespace {

// Each entry is a position and a line. Left-column lines sit at x 10 and right-column lines at x
// 310, and rows step down by 15 from y 255.
const ScreenText KEYBOARD_GUIDE[] = {
    {10, 255, "操作タイプ：キーボード"},
    {10, 270, "ショット\u3000\u3000\u3000\u3000\u3000\u3000\u3000 ：Cキー"},
    {310, 270, "チャージショット\u3000\u3000\u3000 ：Cキー長押し"},
    {10, 285, "特殊攻撃1\u3000\u3000\u3000\u3000\u3000\u3000\u3000：Xキー"},
    {310, 285, "特殊攻撃2\u3000\u3000\u3000\u3000\u3000\u3000\u3000：Zキー"},
    {10, 300, "必殺技\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000 ：Sキー"},
    {10, 315, "スタートボタン\u3000\u3000\u3000\u3000 ：スペースキー"},
};
// This table has six lines and the keyboard's has seven. Both counts come from sizeof in
// kControlGuides, so adding a line needs no other change.
const ScreenText PAD_GUIDE[] = {
    {10, 255, "操作タイプ：PS2"},
    {10, 270, "ショット\u3000\u3000\u3000\u3000\u3000\u3000\u3000 ：□ﾎﾞﾀﾝ"},
    {310, 270, "チャージショット\u3000\u3000\u3000 ：□ﾎﾞﾀﾝ長押し"},
    {10, 285, "特殊攻撃1\u3000 \u3000\u3000\u3000\u3000\u3000 ：×ﾎﾞﾀﾝ"},
    {310, 285, "特殊攻撃2\u3000 \u3000\u3000\u3000\u3000\u3000 ：○ﾎﾞﾀﾝ"},
    {10, 300, "必殺技\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000 ：△ﾎﾞﾀﾝ"},
};
// All three lines are in the left column, in the rows the other guides use.
const ScreenText COMPUTER_GUIDE[] = {
    {10, 255, "操作タイプ：CPU"},
    {10, 270, "※両方が「CPU」を選択した場合"},
    {10, 285, "ポーズなどの入力は「キーボード」と同じになります"},
};
}  // namespace

// The table is indexed by control type, in the order keyboard, pad, computer, so the guides must
// stay in that order. Each count is the array size over one entry's size: 7, 6 and 3 here.
const GuideText kControlGuides[CONTROL_CHOICES] = {
    {KEYBOARD_GUIDE, sizeof KEYBOARD_GUIDE / sizeof KEYBOARD_GUIDE[0]},
    {PAD_GUIDE, sizeof PAD_GUIDE / sizeof PAD_GUIDE[0]},
    {COMPUTER_GUIDE, sizeof COMPUTER_GUIDE / sizeof COMPUTER_GUIDE[0]},
};

// Each row's lines are drawn at STAGE_TEXT_Y's 255, 270 and 285. The last choice has no third
// line, so its null entry has to be skipped when drawing.
const char* const kStageTexts[STAGE_CHOICES][STAGE_TEXT_LINES] = {
    {"ノーマルステージ", "パネルの種類:ノーマル", "状態異常のパネルが無いので楽に戦えます"},
    {"炎ステージ", "パネルの種類:炎", "パネルの上に乗り続けている間、微量のダメージ受けます"},
    {"水ステージ", "パネルの種類:水", "パネルに乗った直後、少しの間操作できなくなります"},
    {"鉄ステージ", "パネルの種類:鉄", "パネルの上に乗り続けている間、稀に痺れます"},
    {"光ステージ", "パネルの種類:光", "パネルの上に乗り続けている間、自分が受けるダメージを半減します"},
    {"闇ステージ", "パネルの種類:闇", "パネルの上に乗り続けている間、自分が受けるダメージを倍にします"},
    {"変ステージ", "パネルの種類:ランダム", "全てのパネル、背景がランダムになります"},
    {"ランダム", "ステージがランダムで選ばれます", nullptr},
};

const char* const kHeaderPlayer1 = "プレイヤー1の操作タイプを選択中";
const char* const kHeaderPlayer2 = "プレイヤー2の操作タイプを選択中";
const char* const kHeaderNoKeyboard = "※ｷｰﾎﾞｰﾄﾞを選択することはできません";
