// Review pictures: a face with everything the keypad window lays over it drawn in colour, so a
// person can check at a glance that regions, outlines, display and marks sit where they belong.
#pragma once

#include "FacePainter.h"

namespace face {

struct ReviewInputs {
    QImage photo2x; // the face at twice its pixel size
    QImage memory;  // the indicator pictures at twice their pixel size
    QImage expMinus;
    QImage warning;
    QFont segments7; // the display fonts, at 100 pixels
    QFont segments14;
};

// The window area at twice its pixel size: the photograph, then key regions (cyan), press
// outlines (white, Conv's yellow), display labels (magenta) with sample texts in their fonts,
// indicator pictures (green frames) and hot-key mark underlines (red).
QImage paintReview(const Layout& layout, const Type& type, const ReviewInputs& in);

} // namespace face
