#include "screens_draw.h"

namespace screens {
void AddResultPictures(std::vector<PictureJob>&) {}
}  // namespace screens
