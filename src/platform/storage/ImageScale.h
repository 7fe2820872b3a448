#pragma once
// Reducing a picture: every output pixel the mean of a 4 x 4 block, so floor(W / 4) x floor(H / 4)
// pixels (the mip level two steps down); the columns and rows left over at the right and bottom
// are dropped.
#include "platform/storage/Image.h"

namespace um {

Image downscaleQuarter(const Image& image);

}  // namespace um
