// The tips box under the character grid and its thirty tips. The frame and
// each tip are drawn at (202, 400), the width of the grid; the frame carries
// the plate, the tips only their text.
#include "screens_draw.h"

namespace screens {
namespace {

constexpr int kTipW = 236, kTipH = 70;

// One line break each at most; every line fits 17 full-width characters.
const char* const kTips[30][2] = {
    {"ショットボタンを長押しすると", "チャージショットが撃てます"},
    {"チャージショットの効果は", "キャラクターごとに違います"},
    {"チャージしながらでも", "パネルを移動できます"},
    {"特殊攻撃はSPを10～30使います", "SPは時間とともに回復します"},
    {"SPは特殊攻撃の効果が", "消えてから回復し始めます"},
    {"必殺技はSPが満タン(50)の", "ときにだけ使えます"},
    {"必殺ゲージ50でレベル1、", "100でレベル2の必殺技が出ます"},
    {"必殺ゲージは攻撃を当てた時と", "受けた時にたまります"},
    {"ショットでは相手はひるみませんが", "必殺ゲージはたまります"},
    {"攻撃を当て続けると", "コンボ数が増えていきます"},
    {"必殺技のダメージは", "コンボ数が多いほど上がります"},
    {"攻撃を受けると", "コンボ数は0に戻ります"},
    {"攻撃はパネルに印をつけます", "印のパネルにいると当たります"},
    {"印が出たパネルには", "もうすぐ攻撃が来ます"},
    {"相手側のエリアや相手のいる", "パネルには移動できません"},
    {"炎パネルの上では体力が少しずつ", "減ります（1は残ります）"},
    {"水パネルに乗った直後は", "少しの間操作できません"},
    {"鉄パネルの上にいると", "ときどき痺れてしまいます"},
    {"光パネルの上ではショット以外の", "ダメージが半分になります"},
    {"闇パネルの上ではショット以外の", "ダメージが倍になります"},
    {"ステージ「変」では全てのパネルと", "背景がランダムになります"},
    {"ステージ選択の「ランダム」は", "ステージを運まかせで選びます"},
    {"中央のランダム枠を選ぶと", "キャラクターが運まかせで決まります"},
    {"奪われたパネルは時間が経つと", "前線側から順に元に戻ります"},
    {"毒を受けると体力が減り続けます", "ただし体力1で止まります"},
    {"痺れている間は", "移動も攻撃もできません"},
    {"混乱すると操作がきかず", "勝手に動いてしまいます"},
    {"必殺技を受けた直後は", "少しの間無敵になります"},
    {"対戦中はスタートボタンで", "ポーズできます"},
    {"アーケードでは5人と戦った後", "最後にボスが待ち受けます"},
};

// 27: the box itself, with its small heading tab.
void PaintTipsFrame(cairo_t* cr) {
    PlateLook look;
    look.rim = kCyan;
    look.chamfer = 8;
    look.fillAlpha = 0.85;
    Plate(cr, 1, 1, kTipW - 2, kTipH - 2, look);
    cairo_save(cr);
    ClampedChamferPath(cr, 8, 3, 44, 13, 4);
    SetSource(cr, kGold);
    cairo_fill(cr);
    cairo_restore(cr);
    const Font tag = LatinFont(9, 2);
    TextLook look2;
    look2.top = look2.bottom = kInk;
    look2.outlineWidth = 0;
    DrawText(cr, "TIPS", tag, look2, 30, 9.5, Align::Center);
}

// 30: ten tips a row, three rows; the text sits below the heading tab.
void PaintTip(cairo_t* cr, int cell) {
    Font font;
    font.px = 13;
    // One size for both lines, so a long line does not look shouted down.
    font = FitFont(cr, kTips[cell][0], font, kTipW - 14);
    font = FitFont(cr, kTips[cell][1], font, kTipW - 14);
    DrawLines(cr, {kTips[cell][0], kTips[cell][1]}, font, BodyLook(), kTipW / 2.0, 33, 18, Align::Center);
}

}  // namespace

void AddTipPictures(std::vector<PictureJob>& jobs) {
    // The frame is as large as one tip, which it holds.
    jobs.push_back(Picture(gImgTipsFrame, PaintTipsFrame));
    jobs.push_back(CutPicture(gImgTips, PaintTip));
}

}  // namespace screens
