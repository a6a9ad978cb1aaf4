// Pictures of the screens outside battle. Each screen's pictures live in
// their own screens_*.cpp; this file only gathers them in catalogue order.
#include "assetgen.h"
#include "screens_draw.h"

void AddScreenPictures(std::vector<PictureJob>& jobs) {
    screens::AddTitlePictures(jobs);
    screens::AddSelectPictures(jobs);
    screens::AddTipPictures(jobs);
    screens::AddResultPictures(jobs);
    screens::AddArcadePictures(jobs);
    screens::AddHowToPictures(jobs);
}
