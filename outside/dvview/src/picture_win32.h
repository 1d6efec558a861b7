// The served view object's picture drawn into a metafile (CF_METAFILEPICT).
#pragma once

#include <windows.h>

#include "picture_layout.h"

namespace dvview {

// The picture's size in HIMETRIC units.
SIZEL PictureExtent(const PictureLayout& layout);

// A METAFILEPICT in movable global memory (the caller owns it, and the metafile in it), or
// null when the metafile cannot be made.
HGLOBAL DrawPicture(const PictureLayout& layout);

}  // namespace dvview
