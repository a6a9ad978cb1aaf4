// The heat map of side 1's win rates, drawn with cairo and pango as the
// asset generator draws: a row per fighter on side 1, a column per opponent
// (the boss last), each cell coloured from red (side 2 always wins) through
// white to blue (side 1 always wins), with the rate and the number of bouts
// written in it; the mirror cells (a fighter against itself) framed. Every
// word on it is Japanese, as the fighters' names are.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>

#include "bout/battle_state.h"
#include "lab.h"

namespace {

constexpr int CELL_W = 46, CELL_H = 34;
constexpr int LABEL_W = 64, LABEL_H = 34, TITLE_H = 48, MARGIN = 12, KEY_H = 62;
constexpr int MIN_WIDTH = 420;  // room for the title and the key over a small table
constexpr const char* FONT = "Noto Sans CJK JP";

struct Rgb {
    double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// 0: side 2 wins every bout; 1: side 1 does.
Rgb RateColour(double rate) {
    const Rgb red = {0.84, 0.24, 0.20}, white = {0.96, 0.96, 0.96}, blue = {0.20, 0.40, 0.84};
    return rate < 0.5 ? Mix(red, white, rate / 0.5) : Mix(white, blue, (rate - 0.5) / 0.5);
}

// Text centred on (x, y).
void Text(cairo_t* cr, const char* text, double x, double y, int size, bool bold) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    char font[64];
    std::snprintf(font, sizeof font, "%s %s %d", FONT, bold ? "Bold" : "", size);
    PangoFontDescription* description = pango_font_description_from_string(font);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    pango_layout_set_text(layout, text, -1);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    cairo_move_to(cr, x - w / 2.0, y - h / 2.0);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

// The fighters in the order the plan first names them.
std::vector<int> Appearing(const std::vector<LabPairing>& plan, int LabPairing::*side) {
    std::vector<int> ids;
    for (const LabPairing& p : plan)
        if (std::find(ids.begin(), ids.end(), p.*side) == ids.end()) ids.push_back(p.*side);
    std::stable_sort(ids.begin(), ids.end());
    return ids;
}

// The frame of a mirror cell (a fighter against itself).
void MarkMirror(cairo_t* cr, double x, double y, double w = CELL_W, double h = CELL_H) {
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_line_width(cr, 2.5);
    cairo_rectangle(cr, x + 1.5, y + 1.5, w - 3, h - 3);
    cairo_stroke(cr);
}

}  // namespace

bool DrawWinRateMap(const std::string& path, const std::vector<LabPairing>& plan, const LabRun& run,
                    const std::string& caption, std::string* error) {
    const std::vector<int> rows = Appearing(plan, &LabPairing::p1);
    const std::vector<int> columns = Appearing(plan, &LabPairing::p2);
    // [row fighter][column fighter]: side 1's wins and the bouts, over every stage.
    std::vector<int> wins((CHAR_BOSS + 1) * (CHAR_BOSS + 1), 0), bouts(wins.size(), 0);
    for (const LabBoutResult& r : run.results) {
        const LabPairing& p = plan[static_cast<std::size_t>(r.pairing)];
        const std::size_t at = static_cast<std::size_t>(p.p1 * (CHAR_BOSS + 1) + p.p2);
        bouts[at] += 1;
        wins[at] += r.p1Won && !r.p2Won;
    }

    const int width = std::max(MIN_WIDTH, MARGIN * 2 + LABEL_W + CELL_W * static_cast<int>(columns.size()));
    const int height = MARGIN * 2 + TITLE_H + LABEL_H + CELL_H * static_cast<int>(rows.size()) + KEY_H;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    Text(cr, "側1の勝率（行が側1、列が側2）", width / 2.0, MARGIN + 12, 11, true);
    Text(cr, caption.c_str(), width / 2.0, MARGIN + 32, 9, false);

    const double gridX = (width - CELL_W * static_cast<double>(columns.size()) + LABEL_W) / 2.0;
    const double gridY = MARGIN + TITLE_H + LABEL_H;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        Text(cr, FighterName(columns[c]), gridX + CELL_W * (c + 0.5), gridY - LABEL_H / 2.0, 10, true);
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const double y = gridY + CELL_H * static_cast<double>(r);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        Text(cr, FighterName(rows[r]), gridX - LABEL_W / 2.0, y + CELL_H / 2.0, 10, true);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const double x = gridX + CELL_W * static_cast<double>(c);
            const std::size_t at = static_cast<std::size_t>(rows[r] * (CHAR_BOSS + 1) + columns[c]);
            if (bouts[at] == 0) {
                cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
            } else {
                const Rgb colour = RateColour(static_cast<double>(wins[at]) / bouts[at]);
                cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
            }
            cairo_rectangle(cr, x, y, CELL_W, CELL_H);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            if (rows[r] == columns[c]) MarkMirror(cr, x, y);
            if (bouts[at] == 0) continue;
            char percent[16], count[32];
            std::snprintf(percent, sizeof percent, "%d%%", (wins[at] * 100 + bouts[at] / 2) / bouts[at]);
            std::snprintf(count, sizeof count, "%d戦", bouts[at]);
            cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
            Text(cr, percent, x + CELL_W / 2.0, y + CELL_H / 2.0 - 6, 9, false);
            cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
            Text(cr, count, x + CELL_W / 2.0, y + CELL_H / 2.0 + 8, 7, false);
        }
    }

    // The key: the colours from 0 % through the even 50 % to 100 %, and the
    // frame of the mirror cells.
    const double keyY = gridY + CELL_H * static_cast<double>(rows.size()) + 14, keyW = 200, keyX = width / 2.0 - keyW / 2;
    for (int i = 0; i < static_cast<int>(keyW); ++i) {
        const Rgb colour = RateColour(i / (keyW - 1));
        cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
        cairo_rectangle(cr, keyX + i, keyY, 1, 12);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_line_width(cr, 1);
    for (double at : {0.0, 0.5, 1.0}) {
        const double tickX = keyX + at * (keyW - 1) + 0.5;
        cairo_move_to(cr, tickX, keyY + 12);
        cairo_line_to(cr, tickX, keyY + 16);
        cairo_stroke(cr);
    }
    Text(cr, "0%", keyX, keyY + 23, 8, false);
    Text(cr, "50%（互角）", keyX + keyW / 2, keyY + 23, 8, false);
    Text(cr, "100%", keyX + keyW, keyY + 23, 8, false);
    MarkMirror(cr, keyX - 2, keyY + 32, 18, 12);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    Text(cr, "太枠：同じ闘士どうし（ミラー）", keyX + 100, keyY + 38, 8, false);

    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        *error = "cannot write " + path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}
