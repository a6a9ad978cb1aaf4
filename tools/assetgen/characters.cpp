// Fighter sprite sheets, the shadow clone and the boss.
#include <string>

#include "assetgen.h"
#include "characters_moves.h"

namespace {

// Sheets are 10 x 6 cells of 180 x 144; the fighter faces right with its
// body centred near x 66 and its feet on y 122 (the panel it stands on).
constexpr int kCellW = 180, kCellH = 144;
constexpr Vec kAnchor = {66, 122};

PictureJob SheetJob(int id, int dye) {
    const CharacterDesign& d = kCharacterDesigns[id];
    const std::string path = std::string("画像/キャラ/") + d.name + "1_" + std::to_string(dye) + ".png";
    return CutPicture(path, 10, 6, kCellW, kCellH, [id, dye](cairo_t* cr, int cell) {
        const Look look = MakeLook(kCharacterDesigns[id], dye);
        DrawFighterCell(cr, look, cell, kAnchor, 1.0);
    });
}

}  // namespace

void AddCharacterPictures(std::vector<PictureJob>& jobs) {
    for (int id = 0; id < 14; ++id) {
        jobs.push_back(SheetJob(id, 1));
        jobs.push_back(SheetJob(id, 2));
    }
}
