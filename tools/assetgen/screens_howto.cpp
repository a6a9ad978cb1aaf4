// The three how-to-play pages, full screen, paged with left and right.
#include <cmath>

#include "screens_draw.h"

namespace screens {
namespace {

// Header, page dots and footer shared by the pages.
void PageFrame(cairo_t* cr, int page, const char* title) {
    // Each page passes a different seed to Backdrop, and a translucent wash at 0.25 alpha then
    // mutes the whole backdrop.
    Backdrop(cr, 640, 480, 0x4070 + page);
    SetSource(cr, Hex(0x05060f, 0.25));
    cairo_paint(cr);
    // The header band is 52 px tall, with a gold bar along its lower edge at y 51.
    cairo_rectangle(cr, 0, 0, 640, 52);
    SetSource(cr, Hex(0x070914, 0.92));
    cairo_fill(cr);
    LightBar(cr, 0, 51, 640, 2, kGold);
    Font tag;
    tag.px = 15;
    PlateLook tagPlate;
    tagPlate.rim = kCyan;
    tagPlate.chamfer = 6;
    // The tag plate spans x 12 to 88 and y 12 to 40, so its label is centred at (50, 26), the
    // plate's centre.
    Plate(cr, 12, 12, 76, 28, tagPlate);
    DrawText(cr, "遊び方", tag, AccentLook(kCyan), 50, 26, Align::Center);
    Font head;
    head.px = 24;
    DrawText(cr, title, head, HeadingLook(), 104, 26, Align::Left);
    // Three dots sit at x 572, 592 and 612; the current page's dot is larger (radius 6 against
    // 4.5) and gold.
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 572 + i * 20, 26, i == page ? 6 : 4.5, 0, 2 * M_PI);
        SetSource(cr, i == page ? kGold : Hex(0x4a5488));
        cairo_fill_preserve(cr);
        SetSource(cr, kInk);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    const Font num = LatinFont(11);
    TextLook numLook = BodyLook();
    // The counter ends at x 526, left of the first dot's edge at 566; page is zero-based, so page
    // 0 shows 1 / 3.
    DrawText(cr, std::to_string(page + 1) + " / 3", num, numLook, 526, 26, Align::Right);

    // The footer runs from y 450 to the bottom, with its hint text centred at 465.
    cairo_rectangle(cr, 0, 450, 640, 30);
    SetSource(cr, Hex(0x070914, 0.92));
    cairo_fill(cr);
    LightBar(cr, 0, 449, 640, 1.5, WithAlpha(kCyan, 0.7));
    Font foot;
    foot.px = 13;
    DrawText(cr, "◀ ▶ ：ページ切替　　決定・キャンセル：タイトルへ戻る", foot, BodyLook(), 320, 465, Align::Center);
}

void SectionHeading(cairo_t* cr, double x, double cy, const char* text) {
    // The gold marker is 18 px tall and centred on cy, like the heading text beside it.
    cairo_rectangle(cr, x, cy - 9, 5, 18);
    SetSource(cr, kGold);
    cairo_fill(cr);
    Font font;
    font.px = 17;
    DrawText(cr, text, font, HeadingLook(), x + 12, cy, Align::Left);
}

// Bullet paragraphs: each item is one or more lines; returns the y after.
double Bullets(cairo_t* cr, double x, double y, const std::vector<std::vector<std::string>>& items, double px,
               double step) {
    Font font;
    font.px = px;
    font.bold = false;
    for (const auto& lines : items) {
        // The bullet is a 7 px square turned 45 degrees, centred on the first line's centre at (x
        // + 5, y).
        cairo_save(cr);
        cairo_translate(cr, x + 5, y);
        cairo_rotate(cr, M_PI / 4);
        cairo_rectangle(cr, -3.5, -3.5, 7, 7);
        SetSource(cr, kCyan);
        cairo_fill(cr);
        cairo_restore(cr);
        DrawLines(cr, lines, font, BodyLook(), x + 16, y, step, Align::Left);
        // Advances one step per line plus 0.45 of a step between items, so a two-line item at step
        // 19 moves y by 46.55.
        y += step * lines.size() + step * 0.45;
    }
    return y;
}

// A marked panel of the flat diagram: the panel lit up with a reticle.
void HitMark(cairo_t* cr, double x, double y, double w, double h) {
    const double cx = x + w / 2, cy = y + h / 2;
    cairo_save(cr);
    RoundRectPath(cr, x + 2, y + 2, w - 4, h - 4, 4);
    SetSource(cr, Hex(0xff7a30, 0.75));
    cairo_fill_preserve(cr);
    SetSource(cr, Hex(0xffe08a));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    Glow(cr, cx, cy, 34, Hex(0xff5a30, 0.6));
    cairo_save(cr);
    SetSource(cr, Hex(0xffe08a));
    cairo_set_line_width(cr, 3);
    cairo_arc(cr, cx, cy, 13, 0, 2 * M_PI);
    cairo_stroke(cr);
    // Four ticks at 0, 90, 180 and 270 degrees run from radius 7 to 19, crossing the ring at 13;
    // they share the single stroke below.
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2;
        cairo_move_to(cr, cx + std::cos(a) * 7, cy + std::sin(a) * 7);
        cairo_line_to(cr, cx + std::cos(a) * 19, cy + std::sin(a) * 19);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void PaintHowTo1(cairo_t* cr) {
    PageFrame(cr, 0, "ゲームの目的とフィールド");
    // Field diagram: 3 rows x 6 columns, 70 x 46 per panel.
    const double fx = 110, fy = 72, cw = 70, ch = 46;
    FlatField(cr, fx, fy, cw, ch);
    // A shot travelling from player 1 along the middle row, and its mark on
    // player 2's panel.
    const double rowY = fy + ch * 1.5;
    LightBar(cr, fx + cw * 1.6, rowY - 3, cw * 2.2, 6, Hex(0xffe08a, 0.9));
    cairo_arc(cr, fx + cw * 3.2, rowY, 6, 0, 2 * M_PI);
    SetSource(cr, Hex(0xfff6d0));
    cairo_fill(cr);
    // Column 4 of the middle row is the middle panel of 2P's half, x 390 to 460.
    HitMark(cr, fx + cw * 4, fy + ch, cw, ch);
    // Both fighters stand at the centres of columns 1 and 4, feet 4 px above the middle row's
    // bottom, so 2P stands on the marked panel.
    FighterSilhouette(cr, fx + cw * 1.5, fy + ch * 2 - 4, 58, kP1, true);
    FighterSilhouette(cr, fx + cw * 4.5, fy + ch * 2 - 4, 58, kP2, false);
    // Callout for the mark.
    SetSource(cr, kGold);
    cairo_set_line_width(cr, 2);
    // The callout starts just inside the marked panel's right edge, 10 px below the row centre,
    // and ends above its label at (560, 246).
    cairo_move_to(cr, fx + cw * 5 - 4, rowY + 10);
    cairo_line_to(cr, 560, 236);
    cairo_stroke(cr);
    Font small;
    small.px = 13;
    DrawText(cr, "攻撃の印", small, AccentLook(kGold), 560, 246, Align::Center);
    // Half labels.
    Font label;
    label.px = 15;
    DrawText(cr, "1Pのエリア（3×3）", label, AccentLook(Mix(kP1, kWhite, 0.3)), fx + cw * 1.5, fy + ch * 3 + 16,
             Align::Center);
    DrawText(cr, "2Pのエリア（3×3）", label, AccentLook(Mix(kP2, kWhite, 0.3)), fx + cw * 4.5, fy + ch * 3 + 16,
             Align::Center);

    PlateLook plate;
    plate.rim = kCyan;
    plate.chamfer = 12;
    // The plate spans y 262 to 440, clear of the footer at 450.
    Plate(cr, 24, 262, 592, 178, plate);
    SectionHeading(cr, 40, 282, "目的：相手の体力（HP）を0にすれば勝ち！");
    Bullets(cr, 44, 312,
            {{"フィールドは3×6枚のパネル。左の3×3が1P、右の3×3が2Pのエリアです。"},
             {"自分のエリアの中を、パネル1枚ずつ上下左右に移動できます。"},
             {"攻撃は相手のエリアのパネルに「印」をつけます。", "印のついたパネルに立っていると攻撃が当たります。"},
             {"ステージによってパネルの種類が変わり、乗っている人に効果があります。"}},
            14, 19);
}

// One row of the controls table: the action and its input.
struct ControlRow {
    const char* action;
    std::vector<std::string> keys;  // key caps
    PadButton pad;
    // When true, the pad column shows the face-button glyph from pad; otherwise it shows a key cap
    // labelled padText.
    bool padIsButton;
    const char* padText;  // instead of a face button
    // An empty suffix draws nothing, because ControlsPlate checks its first character.
    const char* suffix;   // e.g. 長押し
};

// x is the plate's left edge; pad chooses the controller column with its kP2-based rim and pad
// glyphs over the keyboard column with kP1 and key caps.
void ControlsPlate(cairo_t* cr, double x, bool pad) {
    PlateLook plate;
    plate.rim = pad ? kP2 : kP1;
    plate.rim = Mix(plate.rim, kWhite, 0.2);
    plate.chamfer = 12;
    Plate(cr, x, 64, 292, 336, plate);
    if (pad)
        PadIcon(cr, x + 36, 92);
    else
        KeyboardIcon(cr, x + 36, 92);
    Font head;
    head.px = 18;
    DrawText(cr, pad ? "PS2コントローラー" : "キーボード", head, HeadingLook(), x + 72, 92, Align::Left);
    LightBar(cr, x + 10, 114, 272, 1.5, WithAlpha(kGold, 0.8));

    const ControlRow rows[8] = {
        {"移動", {"↑", "↓", "←", "→"}, PadButton::Cross, false, "方向キー", ""},
        {"ショット", {"C"}, PadButton::Square, true, "", ""},
        {"チャージショット", {"C"}, PadButton::Square, true, "", "長押し"},
        {"特殊攻撃1", {"X"}, PadButton::Cross, true, "", ""},
        {"特殊攻撃2", {"Z"}, PadButton::Circle, true, "", ""},
        {"必殺技", {"S"}, PadButton::Triangle, true, "", ""},
        {"スタート・ポーズ", {"Space"}, PadButton::Cross, false, "START", ""},
        {"戻る・キャンセル", {"Esc"}, PadButton::Cross, true, "", ""},
    };
    Font label;
    label.px = 14;
    Font suffix;
    suffix.px = 13;
    suffix.bold = false;
    // Rows sit 34 px apart with centres from 134 to 372, inside the plate that ends at y 400; each
    // separator lies halfway between two rows.
    for (int i = 0; i < 8; ++i) {
        const double cy = 134 + i * 34;
        if (i > 0) LightBar(cr, x + 10, cy - 17, 272, 1, WithAlpha(kCyan, 0.25));
        DrawText(cr, rows[i].action, label, BodyLook(), x + 14, cy, Align::Left);
        double kx = x + 150;
        if (!pad) {
            // Keys go left to right, each advancing by KeyCap's returned width plus a 4 px gap,
            // and the suffix starts after the last one.
            for (const std::string& key : rows[i].keys) kx += KeyCap(cr, kx, cy, key, 24) + 4;
        } else if (rows[i].padIsButton) {
            PadButtonGlyph(cr, kx + 12, cy, 12, rows[i].pad);
            kx += 28;
        } else {
            kx += KeyCap(cr, kx, cy, rows[i].padText, 24) + 4;
        }
        if (rows[i].suffix[0]) DrawText(cr, rows[i].suffix, suffix, BodyLook(), kx + 2, cy, Align::Left);
    }
}

void PaintHowTo2(cairo_t* cr) {
    PageFrame(cr, 1, "操作方法");
    ControlsPlate(cr, 20, false);
    // The two plates span x 20 to 312 and 328 to 620, 16 px apart.
    ControlsPlate(cr, 328, true);
    Font note;
    note.px = 13;
    note.bold = false;
    // The two note lines are centred on x 320 at y 416 and 435, above the footer.
    DrawLines(cr,
              {"ショットボタンを押し続けるとチャージが始まり、たまったところで離すとチャージショット。",
               "※1Pと2Pが両方キーボードを使うことはできません。"},
              note, BodyLook(), 320, 416, 19, Align::Center);
}

// A gauge bar for page 3, filled to `fill` (0..1), with optional ticks.
void GaugeBar(cairo_t* cr, double x, double cy, double w, double fill, Color a, Color b,
              const std::vector<double>& ticks) {
    const double h = 14;
    cairo_save(cr);
    RoundRectPath(cr, x, cy - h / 2, w, h, 4);
    SetSource(cr, Hex(0x05060f, 0.9));
    cairo_fill_preserve(cr);
    SetSource(cr, Hex(0xdfe6f5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The fill is inset 2 px and (w - 4) × fill wide: fill 0.7 on a 150 px bar gives 102.2 px.
    RoundRectPath(cr, x + 2, cy - h / 2 + 2, (w - 4) * fill, h - 4, 3);
    // The gradient spans the full bar width, so a partly filled bar stops at an in-between colour.
    cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + w, 0);
    // These stops take rgb only, so the alpha of a and b is ignored.
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    FillWith(cr, p);
    SetSource(cr, kInk);
    cairo_set_line_width(cr, 2);
    // Ticks sit at fractions of the full width and are drawn over the fill; an empty list strokes
    // nothing.
    for (double t : ticks) {
        cairo_move_to(cr, x + w * t, cy - h / 2);
        cairo_line_to(cr, x + w * t, cy + h / 2);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void PaintHowTo3(cairo_t* cr) {
    PageFrame(cr, 2, "パネルとゲージ");
    PlateLook plate;
    plate.rim = kCyan;
    plate.chamfer = 12;
    Plate(cr, 20, 62, 600, 178, plate);
    SectionHeading(cr, 34, 80, "パネルの種類（乗っている自分に効果があります）");
    const char* names[6] = {"ノーマル", "炎", "水", "鉄", "光", "闇"};
    const char* effects[6] = {"特別な効果はありません", "乗っている間、少しずつダメージ",
                              "乗った直後、少しの間動けない", "乗っている間、ときどき痺れる",
                              "受けるダメージが半分になる", "受けるダメージが2倍になる"};
    Font name;
    name.px = 14;
    Font desc;
    desc.px = 13;
    desc.bold = false;
    // There are two columns at x 34 and 330 and three rows at cy 118, 160 and 202. i is passed to
    // PanelSwatch as the panel kind, so names and effects must stay in kind order.
    for (int i = 0; i < 6; ++i) {
        const double x = 34 + (i % 2) * 296, cy = 118 + (i / 2) * 42;
        PanelSwatch(cr, x + 22, cy, 44, 30, i);
        DrawText(cr, names[i], name, HeadingLook(), x + 52, cy - 9, Align::Left);
        DrawText(cr, effects[i], desc, BodyLook(), x + 52, cy + 9, Align::Left);
    }
    Font note;
    note.px = 11;
    note.bold = false;
    // Right-aligned at 606, 14 px inside the plate's right edge at 620.
    DrawText(cr, "※光・闇の効果はショット以外の攻撃にかかります", note, BodyLook(), 606, 226, Align::Right);

    Plate(cr, 20, 248, 600, 194, plate);
    SectionHeading(cr, 34, 266, "ゲージ");
    const Font label = LatinFont(15);
    TextLook labelLook = AccentLook(kGold);
    labelLook.outlineWidth = 2;
    // HP.
    DrawText(cr, "HP", label, labelLook, 40, 296, Align::Left);
    GaugeBar(cr, 96, 296, 150, 0.7, Hex(0x3ad07a), Hex(0xb8f070), {});
    Bullets(cr, 262, 296, {{"体力。0になると負けです。"}}, 13, 18);
    // SP.
    DrawText(cr, "SP", label, labelLook, 40, 334, Align::Left);
    // Ticks at fifths of the bar give one tick per 10 of the 50 SP maximum stated beside it.
    GaugeBar(cr, 96, 334, 150, 1.0, Hex(0x2a8ae8), kCyan, {0.2, 0.4, 0.6, 0.8});
    Bullets(cr, 262, 334,
            {{"特殊攻撃で10・20・30使います（最大50）。", "特殊攻撃を使っていない間、自動で回復します。",
              "必殺技はSPが満タン（50）のときだけ出せます。"}},
            13, 18);
    // Super gauge.
    DrawText(cr, "必殺", Font{"Noto Sans CJK JP", true, 15, 0}, labelLook, 40, 400, Align::Left);
    // The 0.5 tick marks level 1 at 50 of 100.
    GaugeBar(cr, 96, 400, 150, 0.62, Hex(0xe08a1e), kGold, {0.5});
    const Font tiny = LatinFont(9);
    TextLook tinyLook = BodyLook();
    tinyLook.outlineWidth = 1;
    // 50 LV1 is centred under the 0.5 tick at 96 + 75 = 171, and 100 LV2 ends at 246, the bar's
    // right end.
    DrawText(cr, "50 LV1", tiny, tinyLook, 171, 416, Align::Center);
    DrawText(cr, "100 LV2", tiny, tinyLook, 246, 416, Align::Right);
    Bullets(cr, 262, 400, {{"攻撃を当てる・受けるとたまります。", "50でレベル1、100でレベル2の必殺技。"}}, 13,
            18);
}

}  // namespace

// Appends the three pages in page order, each paired with its paint function.
void AddHowToPictures(std::vector<PictureJob>& jobs) {
    jobs.push_back(Picture(gImgHowTo1, PaintHowTo1));
    jobs.push_back(Picture(gImgHowTo2, PaintHowTo2));
    jobs.push_back(Picture(gImgHowTo3, PaintHowTo3));
}

}  // namespace screens
