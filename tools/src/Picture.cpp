/*
 * Cuts an image to its visible bounds and records the untrimmed size and the offset of the cut.
 */
#include "tools/src/Picture.h"

namespace tools {

Picture Picture::Trimmed(std::string name, const Image& untrimmed) {
    Picture picture;
    picture.name = std::move(name);
    picture.sourceWidth = untrimmed.Width();
    picture.sourceHeight = untrimmed.Height();
    picture.trim = untrimmed.AlphaBounds();
    // Keeps the size above zero, because the raster cache rejects entries with an empty trim.
    if (picture.trim.Empty()) picture.trim = {0, 0, 1, 1};
    if (untrimmed.Empty()) {
        picture.sourceWidth = picture.sourceHeight = 1;
        picture.pixels = Image(1, 1);
        return picture;
    }
    picture.pixels = untrimmed.Crop(picture.trim);
    return picture;
}

}  // namespace tools
